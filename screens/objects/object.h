// Base of everything drawn and clicked inside a window.
#pragma once

#include <string>

#include "engine/general_information.h"
#include "engine/instance_count.h"
#include "engine/vosh_sp.h"

struct Position;
struct ViaString;
class Source;

// Base of everything drawn and clicked inside a window; positions are relative to the
// window's origin (ox, oy).
class Object : public GeneralInformation {
  public:
    Object();
    virtual ~Object();

    virtual void Draw(double ox, double oy);
    virtual void DrawHovered(double ox, double oy);
    virtual void OnLeftClick(double ox, double oy);
    virtual void OnRightClick(double ox, double oy);
    virtual bool HitTest(double ox, double oy);
    virtual void OnDragStart(double ox, double oy);
    virtual void OnDrag(double ox, double oy);
    virtual void OnDragEnd(double ox, double oy);
    virtual bool IsFinished();
    virtual void SetSelected(bool selected);
    virtual bool IsSelected();
    virtual Vosh::sp<Source> GetSource();
    virtual void DrawDetail();
    virtual void ResetDetail();

    Vosh::sp<Position> position;
    Vosh::sp<Position> size;
    Vosh::sp<int> image;
    Vosh::sp<ViaString> text;
    bool pickable = false;

  private:
    [[no_unique_address, maybe_unused]] InstanceCount<Object> instanceCount_;
};

// True when the two bytes at position are "、" or "。", the marks a line may not start with.
bool IsClosingMarkAt(const std::string& text, unsigned position);
