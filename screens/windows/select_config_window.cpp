/*
 * Builds the icon bar at the top right corner. The constructor hands each icon to PlaceIcon at a
 * fixed left offset 25 pixels apart, and every icon is 20 by 20 and sits 5 pixels down. The bar
 * keeps each icon in its objects, and the icon's name becomes its tooltip text. With the full set
 * the bar holds four icons at 0, 25, 50 and 75; otherwise it holds only the settings icon at 50.
 */
#include "screens/windows/select_config_window.h"

#include <string>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "screens/objects/config_object.h"
#include "screens/objects/help_object.h"
#include "screens/objects/load_object.h"
#include "screens/objects/save_object.h"
#include "screens/position.h"
#include "text/via_string.h"

namespace {

constexpr double kIconSize = 20.0;
constexpr double kIconTop = 5.0;

// Places an icon in the bar with its image and its name for the tooltip.
void PlaceIcon(SelectConfigWindow& bar, IconObject* icon, double left, int image,
               std::string name) {
    // The icon is wrapped in the bar's pointer type at once, and the later writes go through the
    // raw pointer to that same object.
    Vosh::sp<Object> object(icon);
    *icon->image = image;
    icon->position->x = left;
    icon->position->y = kIconTop;
    icon->size->x = kIconSize;
    icon->size->y = kIconSize;
    icon->text->text = std::move(name);
    icon->text->font = FontHandles::font14;
    icon->text->color = NamedColors::white;
    icon->text->hoverColor = NamedColors::white;
    bar.objects.push_back(object);
}

}  // namespace

// The bar is 105 pixels wide from x 695, enough for four 20-pixel icons 25 apart. The settings
// icon keeps its slot at 50 even when it is alone, so it stays in the same place in every scene.
SelectConfigWindow::SelectConfigWindow(bool full) {
    x = 695.0;
    y = 5.0;
    width = 105.0;
    height = 20.0;
    const GraphMng& graphs = GraphMng::GetInstance();
    if (full) {
        PlaceIcon(*this, new SaveObject(), 0.0, graphs.saveIcon, "セーブ");
        PlaceIcon(*this, new LoadObject(), 25.0, graphs.loadIcon, "ロード");
    }
    PlaceIcon(*this, new ConfigObject(), 50.0, graphs.configIcon, "コンフィグ");
    if (full) {
        PlaceIcon(*this, new HelpObject(), 75.0, graphs.helpIcon, "操作方法");
    }
}
