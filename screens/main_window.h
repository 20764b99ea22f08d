#pragma once

#include "screens/window.h"

// The investigation screen: the day, the deduction points, the categories and the day command.
class MainWindow : public Window {};
