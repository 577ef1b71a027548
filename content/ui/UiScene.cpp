/*
 * Assembles the main scene's UI tree and connects its layers to the UI frame. The root stays
 * inactive while the canvas, layers and settings are put in place, and is activated as the last
 * step. The screens come from a settings asset or, without a usable one, from a list made of the
 * built-in templates.
 */
#include "content/ui/UiScene.h"

#include <memory>

#include "content/ui/ScreenTemplates.h"
#include "content/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "ui/framework/PanelPriorityLayerList.h"
#include "ui/framework/PanelUILayer.h"
#include "ui/framework/ScreenTemplateCatalogue.h"
#include "ui/framework/UIFrame.h"
#include "ui/framework/UISettings.h"
#include "ui/framework/UISettingsAsset.h"
#include "ui/framework/WindowParaLayer.h"
#include "ui/framework/WindowUILayer.h"

namespace {

using UIFramework::ScreenId;

// Serves both ways of making the settings: as the order of registration in the catalogue and as
// the order of screens in the built-in list.
constexpr ScreenId kScreenOrder[] = {ScreenId::LoadingWIndow, ScreenId::TitleWindow, ScreenId::GameOverWindow,
                                     ScreenId::HUDPanel, ScreenId::ControlsPanel, ScreenId::AreaSelectionWindow,
                                     ScreenId::LevelSelectionWindow, ScreenId::RateUsPopup, ScreenId::DailyWindow,
                                     ScreenId::RecordWindow};

// An empty path goes straight to the built-in list without an error. A path that fails to load is
// logged and then falls back to the same list, so the result is never null.
std::shared_ptr<UIFramework::UISettings> Settings(const std::string& path) {
    const ScreenTemplates& templates = ScreenTemplates::Get();
    if (!path.empty()) {
        UIFramework::ScreenTemplateCatalogue catalogue;
        for (ScreenId id : kScreenOrder) catalogue.Register(templates.Of(id));
        if (auto settings = UIFramework::UISettingsAsset::Load(path, catalogue)) return settings;
        engine::Log::Error("[UiScene] The UI settings at " + path + " are not usable; the built-in list is used.");
    }
    auto settings = std::make_shared<UIFramework::UISettings>();
    // The list keeps plain pointers to the templates; they stay valid because ScreenTemplates
    // holds them in a static object.
    for (ScreenId id : kScreenOrder) settings->screens.push_back({UIFramework::ToString(id), &templates.Of(id)});
    return settings;
}

}  // namespace

void BuildUi(engine::Engine& engine, GameManager& manager, const std::string& settingsPath) {
    using namespace Widgets;
    engine::SceneObject& root = engine.CreateObject("UI");
    // Inactive while it is put together, so the frame is created last, with
    // its layers and settings in place.
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();

    // The order of these siblings is the stacking order: panels lowest, then windows, popups and
    // the priority panels.
    engine::SceneObject& panelLayer = Stretched(root, "PanelLayer");
    engine::SceneObject& panels = Stretched(panelLayer, "Panels");
    engine::SceneObject& windowLayer = Stretched(root, "WindowLayer");
    engine::SceneObject& popupLayer = Stretched(root, "PopupLayer");
    // Begins hidden and is handed to the popup layer below. A backdrop stays open to taps, so
    // while it is shown it keeps them from the windows underneath.
    engine::CanvasImage& darken = Backdrop(popupLayer, "Darken", Colours::kDim);
    darken.Owner().SetActive(false);
    // Popup panels (the rate-us question) lie over every window.
    engine::SceneObject& priorityPanels = Stretched(root, "PriorityPanels");

    auto& panelUi = panelLayer.AddComponent<UIFramework::PanelUILayer>();
    // Priority panels belong to this layer by logic but hang under a separate object, which lets
    // them lie above the popups.
    panelUi.SetPriorityLayers(UIFramework::PanelPriorityLayerList({
        {UIFramework::PanelPriority::None, &panels.GetTransform()},
        {UIFramework::PanelPriority::Prioritary, &priorityPanels.GetTransform()},
    }));
    // Made before the window layer's component, which needs a pointer to it.
    auto& paraLayer = popupLayer.AddComponent<UIFramework::WindowParaLayer>();
    paraLayer.SetDarkenBgObject(&darken.Owner());
    windowLayer.AddComponent<UIFramework::WindowUILayer>().SetPriorityParaLayer(&paraLayer);

    auto& frame = root.AddComponent<UIFramework::UIFrame>();
    // The settings must be in place before the root is activated below.
    frame.SetSettings(Settings(settingsPath));
    manager.SetUIFrame(frame.RefAs<UIFramework::UIFrame>());
    root.SetActive(true);
}
