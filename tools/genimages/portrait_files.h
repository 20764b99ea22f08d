// The portrait files, named once: the image generator draws them, and cmake/Assets.cmake reads
// the quoted names of this file to know what the generator writes.
#pragma once

#include "portraits.h"

namespace genimages {

// One speaker's portrait files, expressions 1 to kExpressions in order.
struct SpeakerPortraits {
    Speaker speaker;
    const char* files[kExpressions];
};

inline constexpr SpeakerPortraits kPortraitFiles[] = {
    {Speaker::Orvel, {"orvel01.png", "orvel02.png", "orvel03.png", "orvel04.png", "orvel05.png"}},
    {Speaker::Karvo, {"karvo01.png", "karvo02.png", "karvo03.png", "karvo04.png", "karvo05.png"}},
    {Speaker::Sela, {"sela01.png", "sela02.png", "sela03.png", "sela04.png", "sela05.png"}},
};

}  // namespace genimages
