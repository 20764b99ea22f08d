// The owned sources of one category, from which a deduction's two are chosen.
#pragma once

#include <string>

#include "engine/vosh_sp.h"
#include "screens/windows/window.h"

class Object;
class PlayerMng;

// The owned sources of one category, eight rows a page, from which the two sources of a
// deduction are chosen; a right click steps back one choice and finally closes it.
class SourceWindow : public Window {
  public:
    static constexpr int kRowHeight = 27;
    static constexpr int kRowsPerPage = 8;

    SourceWindow();
    ~SourceWindow() override;

    void Draw() override;
    void OnWheelDown() override;
    void OnRightClick() override;

    // Lists the player's sources of the category (or the new ones for "新規資料").
    void SetCategory(PlayerMng* player, std::string category);
    // Takes the row of the source as the first choice, or as the second and asks the question.
    void SelectSource(int id);
    // The first row holding the source; reported and empty when none does.
    Vosh::sp<Object> GetSelectedSource(int id);
    // One step back: the second choice, else the first, else the window closes.
    void CancelSelection();
    Vosh::sp<Object> GetFirstSelection();
    bool ContainsObject(Vosh::sp<Object> object);
    void DeselectSource(int id);
    void ResetSourceDetail(int id);
    // The widest row title in pixels.
    int GetListWidth();
    void DrawScrollMarks();

    Vosh::sp<Object> firstSelection;
    Vosh::sp<Object> secondSelection;

  private:
    void PlaceRows();
};
