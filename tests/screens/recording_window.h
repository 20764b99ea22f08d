// Windows and objects for tests that write down every input operation that reaches them.
#pragma once

#include <string>
#include <vector>

#include "screens/objects/object.h"
#include "screens/position.h"
#include "screens/windows/window.h"

// A line per call, such as "top left" or "top/button drag".
using CallLog = std::vector<std::string>;

// A pickable rectangle that writes down the input operations it receives.
class RecordingObject : public Object {
  public:
    RecordingObject(CallLog& log, std::string name, double x, double y, double width, double height)
        : log_(log), name_(std::move(name)) {
        position.Reset(new Position{x, y});
        size.Reset(new Position{width, height});
        pickable = true;
    }

    void OnLeftClick(double, double) override { Write("left"); }
    void OnRightClick(double, double) override { Write("right"); }
    void OnDragStart(double, double) override { Write("drag start"); }
    void OnDrag(double, double) override { Write("drag"); }
    void OnDragEnd(double, double) override { Write("drop"); }

  private:
    void Write(const std::string& what) { log_.push_back(name_ + " " + what); }

    CallLog& log_;
    std::string name_;
};

// A window that writes down the input operations it receives and forwards them as the base does.
class RecordingWindow : public Window {
  public:
    RecordingWindow(CallLog& log, std::string name, double left, double top, double w, double h)
        : log_(log), name_(std::move(name)) {
        x = left;
        y = top;
        width = w;
        height = h;
    }

    // Adds a pickable object named "<window>/<name>" at a position relative to the window.
    void AddObject(const std::string& name, double left, double top, double w, double h) {
        objects.push_back(
            Vosh::sp<Object>(new RecordingObject(log_, name_ + "/" + name, left, top, w, h)));
    }

    void OnWheelUp() override { Write("wheel up"); }
    void OnWheelDown() override { Write("wheel down"); }
    void OnLeftClick() override {
        Write("left");
        Window::OnLeftClick();
    }
    void OnRightClick() override {
        Write("right");
        Window::OnRightClick();
    }
    void OnDragStart() override {
        Write("drag start");
        Window::OnDragStart();
    }
    void OnDrag() override {
        Write("drag");
        Window::OnDrag();
    }
    void OnDragEnd() override {
        Write("drop");
        Window::OnDragEnd();
    }

  private:
    void Write(const std::string& what) { log_.push_back(name_ + " " + what); }

    CallLog& log_;
    std::string name_;
};
