// The investigation screen: day, deduction points, categories and the day command.
#pragma once

#include "screens/windows/window.h"

// The investigation screen: the day and the deduction points, the seven categories and the day
// command; it forwards the wheel and the right click to the source window while one is open.
class MainWindow : public Window {
  public:
    MainWindow();

    // Draws as every window does; once a fade-out has ended, the ending becomes the next scene.
    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;
    void OnRightClick() override;

    // Unmarks every category.
    void DeselectCategories();
};
