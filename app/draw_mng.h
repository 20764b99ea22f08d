// Progress's draw-manager member: it holds no data and draws nothing of its own.
#pragma once

// The draw manager member of Progress; it holds no data and does nothing of its own.
class DrawMng {
  public:
    virtual ~DrawMng() = default;
};
