#pragma once

// The draw manager member of Progress; it holds no data and does nothing of its own.
class DrawMng {
  public:
    virtual ~DrawMng() = default;
};
