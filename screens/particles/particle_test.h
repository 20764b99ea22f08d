// One particle of a burst: it drifts, spins, grows and fades.
#pragma once

// One particle of a burst: it drifts in a straight line, spins at a constant rate, and grows
// and fades in and then out again over its lifetime.
class ParticleTest {
  public:
    // Lifetime and speeds are drawn from the kit's random numbers, in that order.
    ParticleTest(int image, float x, float y);
    virtual ~ParticleTest();

    virtual void UpdateAlpha();
    virtual void UpdateScale();
    virtual void UpdateAngle();

    // Advances the particle one frame and draws it; nothing once it has run out.
    void UpdateAndDraw();
    bool IsRunning() const { return progress <= 1.0f; }

    int image;
    float x;
    float y;
    float vx = 0.0f;
    float vy = 0.0f;
    int alpha = 255;
    double scale = 1.0;
    double angle = 0.0;
    double angularSpeed = 0.0;
    float progress = 0.0f;
    int lifetime = 0;
    float step = 0.0f;

  private:
    // The brightness curve over the lifetime: 0 at birth and death, 1 half-way.
    float Swell() const;
    void Draw() const;
};
