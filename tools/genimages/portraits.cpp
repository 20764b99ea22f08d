/*
 * Draws a bust portrait of one speaker with one numbered expression. DrawPortrait checks the
 * number, takes the speaker's fixed Look (colours, hair style, outfit, chin, glasses, lashes) and
 * the Expression for that number, then paints layers back to front: back hair, neck, clothes,
 * face, eyes, mouth, front hair, brows, glasses and marks. Every layer draws in fixed pixel
 * coordinates around the centre line x = 48 with the bottom edge at y = 100, sharing the eye and
 * mouth anchors below, so moving one layer's shapes can leave it misaligned with the others.
 */
#include "portraits.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "paint.h"

namespace genimages {
namespace {

constexpr double kPi = std::numbers::pi;
// Eye centres sit 9 px either side of the centre line x = 48; Eye, Brows, Glasses and Marks all
// place themselves from these anchors.
constexpr double kLeftEyeX = 39.0;
constexpr double kRightEyeX = 57.0;
constexpr double kEyeY = 48.5;
// The vertical centre of every mouth shape.
constexpr double kMouthY = 64.0;

// Line, Smirk and Wavy are single strokes that return from MouthShape early; the other shapes are
// filled.
enum class Mouth { Line, Smirk, Grin, Open, Teeth, Wavy };
// Happy and Closed are each drawn as one curved line and ignore eyeOpen, lidTilt, pupil and gaze.
enum class Eyes { Open, Happy, Closed };

// How a face is set: eyes, brows, mouth and the little marks around them.
struct Expression {
    Eyes eyes = Eyes::Open;
    double eyeOpen = 1.0;  // height of the eye opening, 1 = at rest
    double lidTilt = 0.0;  // how far the inner end of the upper lid drops
    double pupil = 1.0;    // pupil size, small when shocked
    // Pixel offsets of the iris from the eye centre; the iris is clipped to the eye opening, so a
    // large offset cuts it off at the lid.
    double gazeX = 0.0;
    double gazeY = 0.0;
    double browLift = 0.0;  // both brows raised by this many pixels
    double browTilt = 0.0;  // positive: inner ends down (anger); negative: up (worry)
    // An extra lift for the brow on the right of the picture only, added to browLift.
    double browRaiseRight = 0.0;
    Mouth mouth = Mouth::Line;
    // Full mouth width in pixels; MouthShape works from half of it.
    double mouthWidth = 8.0;
    double mouthCurve = 0.0;  // positive smiles, negative frowns
    // Opening height in pixels for the Grin, Open and Teeth shapes; the stroked shapes ignore it.
    double mouthOpen = 0.0;
    // Each of sweat, blush, anger, sparkle and tear adds one mark in Marks; glint is read only by
    // Glasses, so it shows only for a speaker with glasses.
    bool sweat = false;
    bool blush = false;
    bool anger = false;
    bool sparkle = false;
    bool tear = false;
    bool glint = false;
};

enum class Hair { Swept, Neat, Long };
enum class Outfit { Coat, Suit, Dress };

// What stays the same across one speaker's portraits.
struct Look {
    // skin fills the face and the lower neck; skinShade darkens the face edge, the top of the
    // neck, the ears and the nose line.
    std::uint32_t skin;
    std::uint32_t skinShade;
    std::uint32_t hair;
    // hairLight is used only for the highlight band in the front hair's sheen.
    std::uint32_t hairLight;
    std::uint32_t iris;
    std::uint32_t cloth;
    std::uint32_t clothDark;
    std::uint32_t brow;
    Hair hairStyle;
    Outfit outfit;
    double chin;  // how far the chin reaches down
    bool glasses;
    bool lashes;
};

// The initialisers follow the field order of Look. Every enumerator returns, so the throw is
// reached only for a value outside the three speakers.
Look LookOf(Speaker speaker) {
    switch (speaker) {
        case Speaker::Orvel:
            return {0xf4dcc8, 0xd8b29a,    0xe8d49a,     0xfff2c8, 0x7a4aa8, 0x8a2232, 0x4e1018,
                    0x9a7e48, Hair::Swept, Outfit::Coat, 76.0,     false,    false};
        case Speaker::Karvo:
            return {0xe8c8aa, 0xc8a284,   0x2e2824,     0x54483e, 0x5a4a3a, 0x4c525e, 0x2a2e36,
                    0x221c18, Hair::Neat, Outfit::Suit, 74.0,     true,     false};
        case Speaker::Sela:
            return {0xf8e0cc, 0xdcb8a0,   0x8e3e24,      0xc46a40, 0x3a7a4c, 0x2e5a46, 0x173226,
                    0x5a2616, Hair::Long, Outfit::Dress, 73.0,     false,    true};
    }
    throw std::invalid_argument("unknown speaker");
}

// Starts from Expression's defaults and sets only the fields that differ. Within each speaker,
// numbers other than 1 to 4 take the default branch, which is expression 5 once DrawPortrait has
// checked the range; every branch returns, so no speaker falls through into the next case.
Expression ExpressionOf(Speaker speaker, int index) {
    Expression e;
    switch (speaker) {
        case Speaker::Orvel:
            switch (index) {
                case 1:  // composed, faintly pleased with himself
                    e.eyeOpen = 0.8;
                    e.browRaiseRight = 1.2;
                    e.mouth = Mouth::Smirk;
                    e.mouthWidth = 9;
                    // With the Smirk shape, mouthCurve 0.7 lifts the right end of the mouth 1.8 ×
                    // 0.7 = 1.26 px above kMouthY.
                    e.mouthCurve = 0.7;
                    e.gazeX = 0.5;
                    return e;
                case 2:  // grave
                    e.eyeOpen = 0.85;
                    e.lidTilt = 0.8;
                    e.browTilt = 1.8;
                    e.gazeY = 0.4;
                    e.mouthWidth = 8;
                    e.mouthCurve = -0.6;
                    return e;
                case 3:  // triumphant
                    e.eyes = Eyes::Happy;
                    e.browLift = 2.5;
                    e.mouth = Mouth::Grin;
                    e.mouthWidth = 13;
                    e.mouthOpen = 6;
                    e.sparkle = true;
                    return e;
                case 4:  // drowsy
                    e.eyeOpen = 0.3;
                    e.gazeY = 0.8;
                    e.browLift = -0.5;
                    e.browTilt = -0.8;
                    // With mouthWidth 7 the Wavy shape gives four waves 1.75 px wide each.
                    e.mouth = Mouth::Wavy;
                    e.mouthWidth = 7;
                    return e;
                default:  // thinking it through
                    e.eyeOpen = 0.95;
                    e.gazeX = -1.6;
                    e.gazeY = -0.8;
                    e.browTilt = 1.2;
                    e.browRaiseRight = 2.2;
                    e.mouthWidth = 6;
                    e.mouthCurve = -0.3;
                    return e;
            }
        case Speaker::Karvo:
            switch (index) {
                case 1:  // deadpan
                    e.eyeOpen = 0.6;
                    e.mouthWidth = 7;
                    return e;
                case 2:  // a faint smile
                    e.eyeOpen = 0.55;
                    e.browLift = 0.8;
                    e.mouthWidth = 8;
                    e.mouthCurve = 1.2;
                    return e;
                case 3:  // mildly surprised
                    e.eyeOpen = 1.05;
                    e.pupil = 0.8;
                    e.browLift = 3;
                    e.mouth = Mouth::Open;
                    e.mouthWidth = 4;
                    e.mouthOpen = 3;
                    return e;
                case 4:  // a sigh
                    // Closed eyes ignore eyeOpen and gaze, so only brows, mouth and the sweat drop
                    // carry this face.
                    e.eyes = Eyes::Closed;
                    e.browTilt = -1.5;
                    e.mouth = Mouth::Smirk;
                    e.mouthWidth = 8;
                    e.mouthCurve = -0.8;
                    e.sweat = true;
                    return e;
                default:  // sharp
                    e.eyeOpen = 0.75;
                    e.lidTilt = 1.0;
                    e.browTilt = 2.2;
                    e.mouthWidth = 8;
                    e.mouthCurve = -0.7;
                    // Shows because Karvo's Look has glasses, the only place glint is read.
                    e.glint = true;
                    return e;
            }
        case Speaker::Sela:
            switch (index) {
                case 1:  // earnest
                    e.browTilt = -0.8;
                    e.browLift = 0.5;
                    e.mouthWidth = 6;
                    return e;
                case 2:  // frightened
                    e.eyeOpen = 1.1;
                    e.pupil = 0.75;
                    e.browTilt = -2.4;
                    e.browLift = 1.0;
                    e.gazeX = -1.2;
                    e.gazeY = 0.4;
                    e.mouth = Mouth::Open;
                    e.mouthWidth = 4;
                    e.mouthOpen = 2;
                    e.sweat = true;
                    return e;
                case 3:  // grateful, close to tears
                    e.eyes = Eyes::Happy;
                    e.browLift = 1.0;
                    e.browTilt = -1.0;
                    e.mouthWidth = 8;
                    e.mouthCurve = 1.4;
                    e.blush = true;
                    e.tear = true;
                    return e;
                case 4:  // sad
                    e.eyeOpen = 0.8;
                    e.browTilt = -2.6;
                    e.gazeY = 1.0;
                    e.gazeX = -0.6;
                    e.mouthWidth = 7;
                    e.mouthCurve = -1.2;
                    e.tear = true;
                    return e;
                default:  // resolute
                    e.eyeOpen = 0.95;
                    e.lidTilt = 0.8;
                    e.browTilt = 2.0;
                    e.mouth = Mouth::Open;
                    e.mouthWidth = 8;
                    e.mouthOpen = 2;
                    return e;
            }
    }
    // Reached only for a Speaker value outside the three handled above.
    return e;
}

// --- Hair behind the head ------------------------------------------------------------------

void BackHair(cairo_t* cr, const Look& look) {
    // Builds one outline per style and fills it in the flat hair colour; the Swept outline ends
    // back at its start point and the fill closes it. Drawn first, so the head, neck and clothes
    // cover all but its edges, and Long hair reaches the bottom edge at y 100 beside the
    // shoulders.
    switch (look.hairStyle) {
        case Hair::Swept:
            cairo_move_to(cr, 24, 58);
            cairo_curve_to(cr, 12, 34, 22, 4, 50, 4);
            cairo_curve_to(cr, 78, 5, 88, 28, 75, 58);
            cairo_curve_to(cr, 70, 64, 28, 64, 24, 58);
            break;
        case Hair::Neat:
            cairo_move_to(cr, 27, 50);
            cairo_curve_to(cr, 22, 26, 34, 13, 48, 13);
            cairo_curve_to(cr, 64, 13, 74, 26, 69, 50);
            cairo_close_path(cr);
            break;
        case Hair::Long:
            cairo_move_to(cr, 48, 11);
            cairo_curve_to(cr, 20, 11, 18, 40, 20, 62);
            cairo_curve_to(cr, 21, 80, 14, 92, 12, 100);
            cairo_line_to(cr, 84, 100);
            cairo_curve_to(cr, 82, 92, 75, 80, 76, 62);
            cairo_curve_to(cr, 78, 40, 76, 11, 48, 11);
            cairo_close_path(cr);
            break;
    }
    // The same colour at both stops makes this a flat fill.
    FillVertical(cr, 8, 100, look.hair, look.hair);
}

// --- Body ----------------------------------------------------------------------------------

void Shoulders(cairo_t* cr) {
    // Only a path, with no painting, so Clothes can trace it once for the gradient fill and again
    // for the outline.
    cairo_move_to(cr, 2, 100);
    cairo_curve_to(cr, 4, 88, 12, 82, 30, 79);
    cairo_line_to(cr, 66, 79);
    cairo_curve_to(cr, 84, 82, 92, 88, 94, 100);
    cairo_close_path(cr);
}

void Clothes(cairo_t* cr, const Look& look) {
    // The first trace is consumed by the fill, the second by the outline stroke.
    Shoulders(cr);
    FillVertical(cr, 78, 100, look.cloth, look.clothDark);
    Shoulders(cr);
    SetColour(cr, 0x101014, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    switch (look.outfit) {
        case Outfit::Coat:
            // Gold-edged lapels, a ruffled white cravat and a rose.
            cairo_move_to(cr, 36, 79);
            cairo_line_to(cr, 48, 100);
            cairo_line_to(cr, 30, 100);
            cairo_line_to(cr, 28, 84);
            cairo_close_path(cr);
            cairo_move_to(cr, 60, 79);
            cairo_line_to(cr, 48, 100);
            cairo_line_to(cr, 66, 100);
            cairo_line_to(cr, 68, 84);
            cairo_close_path(cr);
            SetColour(cr, 0x5e1420);
            cairo_fill_preserve(cr);
            SetColour(cr, 0xd8b25a);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            // The white cravat base between the lapels.
            cairo_move_to(cr, 42, 79);
            cairo_line_to(cr, 54, 79);
            cairo_line_to(cr, 50, 98);
            cairo_line_to(cr, 46, 98);
            cairo_close_path(cr);
            SetColour(cr, 0xf0f0f4);
            cairo_fill(cr);
            // Four ruffles stacked 4.2 px apart, each 0.7 px narrower: half-widths 6.5, 5.8, 5.1
            // and 4.4 at y 80, 84.2, 88.4 and 92.6. Each is a crescent from a deep lower curve and
            // a shallow upper curve back; only the lower curve is traced again for the grey edge,
            // since the fill cleared the path.
            for (int i = 0; i < 4; ++i) {
                const double y = 80 + i * 4.2;
                const double w = 6.5 - i * 0.7;
                cairo_move_to(cr, 48 - w, y);
                cairo_curve_to(cr, 48 - w, y + 5, 48 + w, y + 5, 48 + w, y);
                cairo_curve_to(cr, 48 + w * 0.5, y + 1.5, 48 - w * 0.5, y + 1.5, 48 - w, y);
                FillVertical(cr, y, y + 5, 0xffffff, 0xd8d8e0);
                cairo_move_to(cr, 48 - w, y);
                cairo_curve_to(cr, 48 - w, y + 5, 48 + w, y + 5, 48 + w, y);
                SetColour(cr, 0x9a9aa8, 0.8);
                cairo_set_line_width(cr, 0.6);
                cairo_stroke(cr);
            }
            // A leaf, then the rose as three discs from the largest (radius 3.6) to the smallest
            // (1.4), each smaller disc painted over the last in the colour chosen for its i.
            SetColour(cr, 0x2e6a2e);
            cairo_move_to(cr, 72, 93);
            cairo_curve_to(cr, 76, 96, 80, 94, 80, 91);
            cairo_curve_to(cr, 77, 90, 74, 91, 72, 93);
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                SetColour(cr, i == 2 ? 0xe84a5a : (i == 1 ? 0xc02838 : 0x8a1424));
                cairo_arc(cr, 71, 89, 3.6 - i * 1.1, 0, 2 * kPi);
                cairo_fill(cr);
            }
            break;
        case Outfit::Suit:
            // A white shirt opening, a dark tie, and lapel lines.
            cairo_move_to(cr, 39, 79);
            cairo_line_to(cr, 57, 79);
            cairo_line_to(cr, 48, 98);
            cairo_close_path(cr);
            SetColour(cr, 0xf2f2f4);
            cairo_fill(cr);
            cairo_move_to(cr, 46, 81);
            cairo_line_to(cr, 50, 81);
            cairo_line_to(cr, 51.5, 96);
            cairo_line_to(cr, 48, 100);
            cairo_line_to(cr, 44.5, 96);
            cairo_close_path(cr);
            SetColour(cr, 0x1c2848);
            cairo_fill(cr);
            SetColour(cr, 0x2a3a66);
            cairo_rectangle(cr, 45.5, 79, 5, 3);
            cairo_fill(cr);
            SetColour(cr, 0x1a1c22, 0.8);
            cairo_set_line_width(cr, 0.9);
            cairo_move_to(cr, 38, 79);
            cairo_line_to(cr, 44, 100);
            cairo_move_to(cr, 58, 79);
            cairo_line_to(cr, 52, 100);
            cairo_stroke(cr);
            break;
        case Outfit::Dress:
            // A cream shawl over the shoulders and a small pendant.
            cairo_move_to(cr, 6, 96);
            cairo_curve_to(cr, 12, 84, 24, 80, 34, 79);
            cairo_curve_to(cr, 40, 86, 56, 86, 62, 79);
            cairo_curve_to(cr, 72, 80, 84, 84, 90, 96);
            cairo_curve_to(cr, 80, 92, 66, 92, 58, 94);
            cairo_curve_to(cr, 52, 95, 44, 95, 38, 94);
            cairo_curve_to(cr, 30, 92, 16, 92, 6, 96);
            cairo_close_path(cr);
            FillVertical(cr, 79, 96, 0xf2e8d0, 0xc8b890);
            // A thin chain curve and a small round stone at its lowest point.
            SetColour(cr, 0xd8b04a);
            cairo_set_line_width(cr, 0.7);
            cairo_move_to(cr, 42, 82);
            cairo_curve_to(cr, 44, 88, 52, 88, 54, 82);
            cairo_stroke(cr);
            cairo_arc(cr, 48, 88.5, 1.8, 0, 2 * kPi);
            SetColour(cr, 0x3aa0a0);
            cairo_fill(cr);
            break;
    }
}

// Drawn before the clothes so the collar covers its lower end; the gradient is the shade colour at
// the top, under the chin, turning to skin lower down.
void Neck(cairo_t* cr, const Look& look) {
    cairo_move_to(cr, 41, 66);
    cairo_line_to(cr, 41, 80);
    cairo_curve_to(cr, 45, 83, 51, 83, 55, 80);
    cairo_line_to(cr, 55, 66);
    cairo_close_path(cr);
    FillVertical(cr, 66, 82, look.skinShade, look.skin);
}

// --- Face ----------------------------------------------------------------------------------

void FacePath(cairo_t* cr, const Look& look) {
    // The chin point is (48, chin), with the jaw curves' controls 4 px above it; the top curve's
    // controls at y 20 round the skull between x 28 and 68. A larger chin value lengthens the
    // face, e.g. 76 for Orvel against 73 for Sela.
    const double chin = look.chin;
    cairo_move_to(cr, 28, 42);
    cairo_curve_to(cr, 28, 56, 35, chin - 4, 48, chin);
    cairo_curve_to(cr, 61, chin - 4, 68, 56, 68, 42);
    cairo_curve_to(cr, 68, 20, 28, 20, 28, 42);
    cairo_close_path(cr);
}

void Face(cairo_t* cr, const Look& look) {
    // Ears come first, as ellipses at x 27.5 and 68.5 made by scaling a unit circle 3.2 by 5; the
    // face filled next covers their inner halves. cairo_restore drops the scale before the fill
    // and leaves the path already built unchanged.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 48 + side * 20.5, 50);
        cairo_scale(cr, 3.2, 5.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, look.skinShade);
        cairo_fill(cr);
    }
    FacePath(cr, look);
    // The radial shade keeps plain skin out to 75% of the way from a centre set up and left at
    // (44, 44) toward radius 30 around (48, 48), then darkens to skinShade near the edge.
    cairo_pattern_t* shade = cairo_pattern_create_radial(44, 44, 4, 48, 48, 30);
    AddStop(shade, 0.0, look.skin);
    AddStop(shade, 0.75, look.skin);
    AddStop(shade, 1.0, look.skinShade);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    SetColour(cr, 0x6a4030, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Nose: a short shadow line.
    SetColour(cr, look.skinShade);
    cairo_set_line_width(cr, 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 49, 53);
    cairo_curve_to(cr, 50.5, 56, 50.5, 57.5, 48, 58.5);
    cairo_stroke(cr);
}

// The opening of one eye; side is -1 for the eye on the left of the picture, 1 for the right.
void EyeOpening(cairo_t* cr, double cx, double side, const Expression& e) {
    // inner is the corner toward the nose: for the left eye (side -1, cx 39) it is 44.2 and outer
    // is 33.8. The top of the opening is 3.6 × eyeOpen above kEyeY, e.g. 47.42 for eyeOpen 0.3,
    // nearly shut; lidTilt lowers the inner end by half its value and the first control by the
    // whole.
    const double inner = cx - side * 5.2;
    const double outer = cx + side * 5.2;
    const double top = kEyeY - 3.6 * e.eyeOpen;
    const double innerTop = kEyeY - 0.6 + e.lidTilt * 0.5;
    cairo_move_to(cr, inner, innerTop);
    cairo_curve_to(cr, inner + side * 2.0, top + e.lidTilt, outer - side * 2.5, top, outer,
                   kEyeY - 0.8);
    cairo_curve_to(cr, outer - side * 2.0, kEyeY + 3.0, inner + side * 2.5, kEyeY + 3.2, inner,
                   innerTop);
    cairo_close_path(cr);
}

// Happy draws an upward arc and Closed a downward one, and both return before any of the open-eye
// layers.
void Eye(cairo_t* cr, double cx, double side, const Look& look, const Expression& e) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (e.eyes == Eyes::Happy) {
        SetColour(cr, 0x2a1a14);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, cx - 4.8, kEyeY + 1.2);
        cairo_curve_to(cr, cx - 2.5, kEyeY - 3.2, cx + 2.5, kEyeY - 3.2, cx + 4.8, kEyeY + 1.2);
        cairo_stroke(cr);
        return;
    }
    if (e.eyes == Eyes::Closed) {
        SetColour(cr, 0x2a1a14);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, cx - 4.8, kEyeY);
        cairo_curve_to(cr, cx - 2.5, kEyeY + 2.2, cx + 2.5, kEyeY + 2.2, cx + 4.8, kEyeY);
        cairo_stroke(cr);
        return;
    }
    // The opening is filled white, kept, and made the clip, so the iris, pupil and highlight
    // cannot spill past the lids; cairo_restore ends the clip before the lid lines.
    EyeOpening(cr, cx, side, e);
    SetColour(cr, 0xfbfbff);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    const double irisX = cx + e.gazeX;
    const double irisY = kEyeY + 0.3 + e.gazeY;
    cairo_arc(cr, irisX, irisY, 3.0, 0, 2 * kPi);
    // The gradient's inner circle sits 1 px below the iris centre, so the iris colour shows low in
    // the eye and darkens toward its edge.
    cairo_pattern_t* iris = cairo_pattern_create_radial(irisX, irisY + 1, 0.5, irisX, irisY, 3.0);
    AddStop(iris, 0.0, look.iris);
    AddStop(iris, 1.0, 0x1a1420);
    cairo_set_source(cr, iris);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    SetColour(cr, 0x0a0808);
    // Pupil radius is 1.5 × pupil, e.g. 1.125 px for a shocked 0.75.
    cairo_arc(cr, irisX, irisY, 1.5 * e.pupil, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, 0xffffff, 0.95);
    // The catchlight sits at the same offset up and left of the iris in every pose.
    cairo_arc(cr, irisX - 1.0, irisY - 1.1, 0.9, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    // The upper lid line, heavier than the lower one.
    const double inner = cx - side * 5.2;
    const double outer = cx + side * 5.2;
    const double top = kEyeY - 3.6 * e.eyeOpen;
    SetColour(cr, 0x2a1a14);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, inner, kEyeY - 0.6 + e.lidTilt * 0.5);
    cairo_curve_to(cr, inner + side * 2.0, top + e.lidTilt, outer - side * 2.5, top, outer,
                   kEyeY - 0.8);
    // Lashes extend the lid stroke 1.6 px past the outer corner and 1.4 px up.
    if (look.lashes) {
        cairo_line_to(cr, outer + side * 1.6, kEyeY - 2.2);
    }
    cairo_stroke(cr);
    SetColour(cr, 0x2a1a14, 0.45);
    cairo_set_line_width(cr, 0.7);
    // The lower lid starts half a pixel in from the outer corner and is drawn thin and half
    // transparent.
    cairo_move_to(cr, outer - side * 0.5, kEyeY + 0.5);
    cairo_curve_to(cr, outer - side * 2.0, kEyeY + 3.0, inner + side * 2.5, kEyeY + 3.2, inner,
                   kEyeY - 0.4 + e.lidTilt * 0.5);
    cairo_stroke(cr);
}

// Each brow runs from 4.5 px inside its eye centre to 5.5 px outside, with base 7.5 px above kEyeY
// less any lift. A positive browTilt lowers the inner end by the full tilt and raises the outer
// end by 0.3 × tilt: for Karvo's sharp face (tilt 2.2, no lift) base is 41, the inner end sits at
// 43.2 and the outer at 40.74.
void Brows(cairo_t* cr, const Look& look, const Expression& e) {
    SetColour(cr, look.brow);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0}) {
        const double cx = side < 0 ? kLeftEyeX : kRightEyeX;
        // browRaiseRight applies only to side 1, the brow on the right of the picture.
        const double lift = e.browLift + (side > 0 ? e.browRaiseRight : 0.0);
        const double base = kEyeY - 7.5 - lift;
        const double inner = cx - side * 4.5;
        const double outer = cx + side * 5.5;
        cairo_move_to(cr, inner, base + e.browTilt);
        cairo_curve_to(cr, inner + side * 3.0, base - 1.6 + e.browTilt * 0.4, outer - side * 2.0,
                       base - 1.8 - e.browTilt * 0.2, outer, base + 0.4 - e.browTilt * 0.3);
        cairo_stroke(cr);
    }
}

// Every shape is centred on (48, kMouthY) and spans 2w, w being half of mouthWidth.
void MouthShape(cairo_t* cr, const Expression& e) {
    const double w = e.mouthWidth / 2.0;
    const double x = 48.0;
    const double y = kMouthY;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (e.mouth) {
        case Mouth::Line:
            SetColour(cr, 0x7a3a30);
            cairo_set_line_width(cr, 1.3);
            // A positive mouthCurve lifts both ends (y − 0.8c) and lowers the middle controls (y +
            // 1.6c), a smile; e.g. Karvo's c = 1.2 puts the ends at 63.04 and the controls at
            // 65.92. A negative curve turns it into a frown.
            cairo_move_to(cr, x - w, y - e.mouthCurve * 0.8);
            cairo_curve_to(cr, x - w / 2, y + e.mouthCurve * 1.6, x + w / 2, y + e.mouthCurve * 1.6,
                           x + w, y - e.mouthCurve * 0.8);
            cairo_stroke(cr);
            return;
        case Mouth::Smirk:
            SetColour(cr, 0x7a3a30);
            cairo_set_line_width(cr, 1.3);
            // The left end stays at y + 0.6 while the right end moves by −1.8 × mouthCurve, so a
            // positive curve raises one corner and a negative one lowers it: −0.8 puts it at
            // 65.44.
            cairo_move_to(cr, x - w, y + 0.6);
            cairo_curve_to(cr, x - w / 3, y + 1.0 + e.mouthCurve * 0.5, x + w / 2,
                           y + 0.6 + e.mouthCurve * 0.5, x + w, y - 1.8 * e.mouthCurve);
            cairo_stroke(cr);
            return;
        case Mouth::Grin:
            // A nearly flat top edge with a lower curve reaching mouthOpen × 1.3 below, e.g. 7.8
            // px for Orvel's triumphant 6; the white strip along the top and the tongue disc are
            // both clipped to this shape.
            cairo_move_to(cr, x - w, y - 1);
            cairo_curve_to(cr, x - w / 2, y, x + w / 2, y, x + w, y - 1);
            cairo_curve_to(cr, x + w * 0.7, y + e.mouthOpen * 1.3, x - w * 0.7,
                           y + e.mouthOpen * 1.3, x - w, y - 1);
            cairo_close_path(cr);
            SetColour(cr, 0x6a1e22);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip(cr);
            SetColour(cr, 0xffffff);
            cairo_rectangle(cr, x - w, y - 2, 2 * w, 2.4);
            cairo_fill(cr);
            SetColour(cr, 0xe07070);
            cairo_arc(cr, x, y + e.mouthOpen * 1.1, w * 0.55, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case Mouth::Open:
            cairo_save(cr);
            // An ellipse w wide on each side and mouthOpen / 2 tall on each side, moved down by
            // 0.35 × mouthOpen; fill_preserve keeps it for the outline after the switch. For
            // Karvo's surprised face, w = 2 and mouthOpen 3 give a 4 by 3 oval centred at y 65.05.
            cairo_translate(cr, x, y + e.mouthOpen * 0.35);
            cairo_scale(cr, w, e.mouthOpen / 2.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetColour(cr, 0x6a1e22);
            cairo_fill_preserve(cr);
            break;
        case Mouth::Teeth:
            RoundedRectangle(cr, x - w, y - e.mouthOpen / 2, 2 * w, e.mouthOpen, 1.2);
            SetColour(cr, 0xffffff);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            SetColour(cr, 0x9a8a8a);
            cairo_set_line_width(cr, 0.5);
            cairo_move_to(cr, x - w, y);
            cairo_line_to(cr, x + w, y);
            // Tooth gaps every 3 px from 3 px in, stopping before the last pixel.
            for (double t = x - w + 3; t < x + w - 1; t += 3) {
                cairo_move_to(cr, t, y - e.mouthOpen / 2);
                cairo_line_to(cr, t, y + e.mouthOpen / 2);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // The rectangle is rebuilt because the stroke above cleared the path; the shared
            // outline after the switch uses it.
            RoundedRectangle(cr, x - w, y - e.mouthOpen / 2, 2 * w, e.mouthOpen, 1.2);
            break;
        case Mouth::Wavy:
            SetColour(cr, 0x7a3a30);
            cairo_set_line_width(cr, 1.2);
            cairo_move_to(cr, x - w, y + 1);
            // Four half-waves each w / 2 wide end at x + w, their controls alternating 1.5 px up
            // (odd i) and 2.5 px down (even i).
            for (int i = 1; i <= 4; ++i) {
                const double x1 = x - w + (i - 0.5) * w / 2;
                const double x2 = x - w + i * w / 2;
                cairo_curve_to(cr, x1, y + (i % 2 == 0 ? 2.5 : -1.5), x1,
                               y + (i % 2 == 0 ? 2.5 : -1.5), x2, y + 0.5);
            }
            cairo_stroke(cr);
            return;
    }
    SetColour(cr, 0x4a1a18);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// --- Hair in front of the face -------------------------------------------------------------

void FrontHair(cairo_t* cr, const Look& look) {
    // Each outline goes round the crown and comes back along the hairline, so only the fringe
    // covers the face.
    switch (look.hairStyle) {
        case Hair::Swept:
            // A grand fringe swept to the right, one lock curling over the brow.
            cairo_move_to(cr, 26, 50);
            cairo_curve_to(cr, 20, 24, 32, 5, 54, 6);
            cairo_curve_to(cr, 74, 7, 81, 26, 72, 44);
            cairo_curve_to(cr, 70, 36, 66, 31, 60, 29);
            cairo_curve_to(cr, 52, 27, 46, 30, 44, 36);
            cairo_curve_to(cr, 43, 41, 47, 43, 49, 40);
            cairo_curve_to(cr, 44, 46, 37, 40, 40, 33);
            cairo_curve_to(cr, 34, 34, 30, 38, 29, 48);
            cairo_close_path(cr);
            break;
        case Hair::Neat:
            // Short and tidy, parted on the left.
            cairo_move_to(cr, 27, 46);
            cairo_curve_to(cr, 24, 24, 36, 14, 48, 14);
            cairo_curve_to(cr, 62, 14, 72, 24, 69, 46);
            cairo_curve_to(cr, 68, 38, 66, 33, 63, 31);
            cairo_curve_to(cr, 54, 30, 44, 31, 40, 27);
            cairo_curve_to(cr, 37, 31, 32, 33, 30, 38);
            cairo_close_path(cr);
            break;
        case Hair::Long:
            // Soft bangs and two locks framing the face.
            cairo_move_to(cr, 24, 66);
            cairo_curve_to(cr, 20, 40, 26, 14, 48, 13);
            cairo_curve_to(cr, 70, 14, 76, 40, 72, 66);
            cairo_curve_to(cr, 70, 56, 68, 46, 66, 40);
            cairo_curve_to(cr, 63, 36, 60, 40, 58, 38);
            cairo_curve_to(cr, 54, 34, 52, 40, 48, 37);
            cairo_curve_to(cr, 44, 34, 41, 40, 37, 37);
            cairo_curve_to(cr, 33, 36, 31, 40, 30, 44);
            cairo_curve_to(cr, 28, 50, 26, 58, 24, 66);
            cairo_close_path(cr);
            break;
    }
    // A diagonal sheen from (30, 12) to (60, 44) puts the hairLight band at 40%, back to the plain
    // hair colour by 55%.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(30, 12, 60, 44);
    AddStop(sheen, 0.0, look.hair);
    AddStop(sheen, 0.4, look.hairLight);
    AddStop(sheen, 0.55, look.hair);
    AddStop(sheen, 1.0, look.hair);
    cairo_set_source(cr, sheen);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sheen);
    SetColour(cr, 0x1a1008, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Only the swept style gets the thin strand lines over the fill.
    if (look.hairStyle == Hair::Swept) {
        SetColour(cr, 0xb89a58, 0.7);
        cairo_set_line_width(cr, 0.7);
        cairo_move_to(cr, 30, 30);
        cairo_curve_to(cr, 36, 14, 52, 10, 66, 16);
        cairo_move_to(cr, 36, 26);
        cairo_curve_to(cr, 44, 16, 60, 16, 70, 26);
        cairo_move_to(cr, 46, 30);
        cairo_curve_to(cr, 54, 22, 64, 24, 70, 34);
        cairo_stroke(cr);
    }
}

// Lenses are 14 by 9.5 around each eye centre, so the left one spans x 32 to 46 and the right 50
// to 64; the bridge joins the inner edges and the arms run out to the face edge at x 28 and 68.
void Glasses(cairo_t* cr, const Expression& e) {
    for (double cx : {kLeftEyeX, kRightEyeX}) {
        RoundedRectangle(cr, cx - 7, kEyeY - 5, 14, 9.5, 2);
        SetColour(cr, 0xc8dcff, 0.18);
        cairo_fill_preserve(cr);
        SetColour(cr, 0x1a1a22);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        // The glint is a slanted parallelogram across each lens.
        if (e.glint) {
            SetColour(cr, 0xffffff, 0.85);
            cairo_move_to(cr, cx - 5, kEyeY + 3.5);
            cairo_line_to(cr, cx - 1, kEyeY - 4.5);
            cairo_line_to(cr, cx + 2, kEyeY - 4.5);
            cairo_line_to(cr, cx - 2, kEyeY + 3.5);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    SetColour(cr, 0x1a1a22);
    cairo_move_to(cr, kLeftEyeX + 7, kEyeY - 2);
    cairo_curve_to(cr, 46, kEyeY - 4, 50, kEyeY - 4, kRightEyeX - 7, kEyeY - 2);
    cairo_move_to(cr, kLeftEyeX - 7, kEyeY - 3);
    cairo_line_to(cr, 28, kEyeY - 4);
    cairo_move_to(cr, kRightEyeX + 7, kEyeY - 3);
    cairo_line_to(cr, 68, kEyeY - 4);
    cairo_stroke(cr);
}

// --- Marks around the face -----------------------------------------------------------------

void SweatDrop(cairo_t* cr, double x, double y) {
    // A drop with its point 6 px above (x, y) and a round bottom 7 px wide, outlined and given a
    // small highlight.
    cairo_move_to(cr, x, y - 6);
    cairo_curve_to(cr, x + 1.5, y - 2, x + 3.5, y, x + 3.5, y + 1.5);
    cairo_curve_to(cr, x + 3.5, y + 4.5, x - 3.5, y + 4.5, x - 3.5, y + 1.5);
    cairo_curve_to(cr, x - 3.5, y, x - 1.5, y - 2, x, y - 6);
    cairo_close_path(cr);
    SetColour(cr, 0xa8dcff, 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x3a7ab8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    SetColour(cr, 0xffffff);
    cairo_arc(cr, x - 1.2, y + 1, 0.9, 0, 2 * kPi);
    cairo_fill(cr);
}

void AngerMark(cairo_t* cr, double x, double y) {
    SetColour(cr, 0xd82030);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four short curved strokes, one on each diagonal around (x, y) at 45°, 135°, 225° and 315°;
    // each crosses its diagonal from 2.5 px on one side to 2.5 px on the other, bulging outward
    // through a control 2 px from the centre.
    for (int q = 0; q < 4; ++q) {
        const double a = q * kPi / 2.0 + kPi / 4.0;
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        cairo_move_to(cr, x + dx * 1.5 - dy * 2.5, y + dy * 1.5 + dx * 2.5);
        cairo_curve_to(cr, x + dx * 2.0, y + dy * 2.0, x + dx * 2.0, y + dy * 2.0,
                       x + dx * 1.5 + dy * 2.5, y + dy * 1.5 - dx * 2.5);
    }
    cairo_stroke(cr);
}

// The same four-pointed star as the success particle, but with controls only 0.6 px from the
// centre for very thin points.
void Sparkle(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + 0.6, y - 0.6, x + 0.6, y - 0.6, x + size, y);
    cairo_curve_to(cr, x + 0.6, y + 0.6, x + 0.6, y + 0.6, x, y + size);
    cairo_curve_to(cr, x - 0.6, y + 0.6, x - 0.6, y + 0.6, x - size, y);
    cairo_curve_to(cr, x - 0.6, y - 0.6, x - 0.6, y - 0.6, x, y - size);
    cairo_close_path(cr);
    SetColour(cr, 0xfff6c0);
    cairo_fill_preserve(cr);
    SetColour(cr, 0xc89a30, 0.8);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

void Marks(cairo_t* cr, const Expression& e) {
    if (e.blush) {
        // Blush ovals 9 by 4.4 px at y 57, each 2 px further out than its eye centre.
        for (double cx : {kLeftEyeX - 2, kRightEyeX + 2}) {
            cairo_save(cr);
            cairo_translate(cr, cx, 57);
            cairo_scale(cr, 4.5, 2.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetColour(cr, 0xff7080, 0.35);
            cairo_fill(cr);
        }
    }
    if (e.tear) {
        // The tear reuses SweatDrop at 55% size below the left eye; the save and restore keep the
        // scale from reaching the marks drawn after it.
        cairo_save(cr);
        cairo_translate(cr, kLeftEyeX - 2.5, 56);
        cairo_scale(cr, 0.55, 0.55);
        SweatDrop(cr, 0, 0);
        cairo_restore(cr);
    }
    if (e.sweat) {
        // The sweat drop sits just outside the face on the right, at (71, 34), and the sparkles
        // further out at the upper right.
        SweatDrop(cr, 71, 34);
    }
    if (e.anger) {
        AngerMark(cr, 63, 26);
    }
    if (e.sparkle) {
        Sparkle(cr, 82, 18, 5);
        Sparkle(cr, 88, 30, 3);
    }
}

}  // namespace

// Throws std::invalid_argument before drawing anything when expression lies outside
// 1..kExpressions; a speaker outside the three throws from LookOf.
void DrawPortrait(Canvas& canvas, Speaker speaker, int expression) {
    if (expression < 1 || expression > kExpressions) {
        throw std::invalid_argument("expression out of range");
    }
    cairo_t* cr = canvas.Context();
    const Look look = LookOf(speaker);
    const Expression e = ExpressionOf(speaker, expression);
    BackHair(cr, look);
    Neck(cr, look);
    Clothes(cr, look);
    Face(cr, look);
    Eye(cr, kLeftEyeX, -1.0, look, e);
    Eye(cr, kRightEyeX, 1.0, look, e);
    MouthShape(cr, e);
    // Front hair comes after the face, eyes and mouth so the fringe overlaps the forehead.
    FrontHair(cr, look);
    // Brows come after the front hair so they stay visible over a low fringe.
    Brows(cr, look, e);
    // Glasses go over the brows, and the marks last so nothing covers them.
    if (look.glasses) {
        Glasses(cr, e);
    }
    Marks(cr, e);
}

}  // namespace genimages
