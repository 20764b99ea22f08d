#pragma once

namespace gensounds {

// A state-variable filter (trapezoidal form) giving low, band and high pass at once.
class SvfFilter {
  public:
    struct Outputs {
        double low;
        double band;
        double high;
    };

    SvfFilter(double cutoffHz, double q);

    void SetCutoff(double cutoffHz);
    Outputs Process(double input);
    double Low(double input) { return Process(input).low; }
    double Band(double input) { return Process(input).band; }

  private:
    double k_;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace gensounds
