/*
 * Builds the "hud" section of the report as a JSON object read straight from the live HUD.
 * addHudReport hands writeHud to the report sections; writeHud then reads the current GameplayUI
 * through small helpers that turn an unset reference into JSON null instead of following it.
 * Nothing in the HUD is changed. Without a HUD the section still appears, holding only the service
 * events.
 */
#include "hud/HudReport.h"

#include <nlohmann/json.hpp>

#include "hud/GameplayUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReportSections.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gr {

namespace {

nlohmann::json textOf(const ComponentRef<UiText>& t) {
    // Null covers two cases: the reference is unset, or the text's object is inactive in the
    // hierarchy.
    const UiText* u = t.get();
    if (!u) return nullptr;
    return u->gameObject().activeInHierarchy() ? nlohmann::json(u->text()) : nlohmann::json(nullptr);
}

// Unlike textOf, an unset reference gives false here, not null.
bool shown(const ObjectRef& o) {
    const GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

// An indicator counts as shown once it stands at its on-screen position.
nlohmann::json indicator(const ObjectRef& o, float shownX) {
    const GameObject* g = o.get();
    if (!g) return nullptr;
    // The comparison with shownX is exact, so a position even slightly off counts as not shown.
    // With reloadPosition 3, the right indicator is shown at local x 3 and the left one at -3.
    const float x = g->transform().localPosition().x;
    const UiText* t = g->getComponentInChildren<UiText>(true);
    // An indicator without a text below it reports full opacity, 1.
    return {{"x", x}, {"shown", x == shownX}, {"alpha", t ? t->color().w : 1.0f}};
}

void writeHud(Engine&, nlohmann::json& report) {
    const GameplayUI* ui = GameplayUI::_instance;
    nlohmann::json h = nlohmann::json::object();
    if (ui) {
        const UiImage* bar = ui->img_fill.get();
        h["tmDistance"] = textOf(ui->tmDistance);
        h["tmCash"] = textOf(ui->tmCash);
        h["tmRightAmmos"] = textOf(ui->tmRightAmmos);
        h["tmLeftAmmos"] = textOf(ui->tmLeftAmmos);  // null when hidden (one weapon)
        h["lifeFill"] = bar ? nlohmann::json(bar->fillAmount()) : nlohmann::json(nullptr);
        h["strWeapon1"] = ui->strWeapon1;
        h["strWeapon2"] = ui->strWeapon2;
        h["NoOfWeapons"] = ui->NoOfWeapons;
        h["rightsideAmmos"] = ui->rightsideAmmos;
        h["leftsideAmmos"] = ui->leftsideAmmos;
        h["dispMiles"] = ui->dispMiles;
        h["reloadRight"] = indicator(ui->goReloadRight, ui->reloadPosition);
        h["reloadLeft"] = indicator(ui->goReloadLeft, -ui->reloadPosition);
        nlohmann::json popups = nlohmann::json::object();
        // The list points at the HUD's own references, so it copies none of them and must not
        // outlive this call.
        const std::pair<const char*, const ObjectRef*> list[] = {
            {"goPopupPause", &ui->goPopupPause},       {"goPopupbullets", &ui->goPopupbullets},
            {"goPopupgrenades", &ui->goPopupgrenades}, {"goPopuprockets", &ui->goPopuprockets},
            {"goPopupmissiles", &ui->goPopupmissiles}, {"goPopupInApp", &ui->goPopupInApp}};
        for (const auto& [name, ref] : list) popups[name] = ui->popupShown(ref->get());
        h["popups"] = std::move(popups);
        h["panels"] = {{"goPopupbg", shown(ui->goPopupbg)},
                       {"goGameGUI", shown(ui->goGameGUI)},
                       {"goGameOverObjects", shown(ui->goGameOverObjects)},
                       {"goLoading", shown(ui->goLoading)}};
        h["tmInAppTitle"] = textOf(ui->tmInAppTitle);
        h["tmInAppMsg"] = textOf(ui->tmInAppMsg);
        h["tmLoading"] = textOf(ui->tmLoading);
        h["tmGameOverDistance"] = textOf(ui->tmGameOverDistance);
        h["tmGameOverCash"] = textOf(ui->tmGameOverCash);
        nlohmann::json buttons = nlohmann::json::object();
        const std::pair<const char*, const ObjectRef*> fire[] = {
            {"btnBulletRight", &ui->trBulletRight}, {"btnBulletLeft", &ui->trBulletLeft}, {"btnGrenadeLeft", &ui->trGrnadeLeft},
            {"btnRocketLeft", &ui->trRocketLeft},   {"btnMissileLeft", &ui->trMissileLeft}};
        // activeSelf is the button's own switch, so a button switched on under a hidden parent
        // still reports true, unlike the panels above.
        for (const auto& [name, ref] : fire)
            buttons[name] = ref->get() ? nlohmann::json(ref->get()->activeSelf()) : nlohmann::json(nullptr);
        h["fireButtons"] = std::move(buttons);  // null: the scene has no such button
    }
    PlatformServices* s = PlatformServices::current();
    // Outside the HUD check on purpose of shape: the key is present either way, and is an empty
    // array when there are no services.
    h["serviceEvents"] = s ? s->events().toJson() : nlohmann::json::array();
    report["hud"] = std::move(h);
}

}  // namespace

void addHudReport() { ReportSections::add("hud", writeHud); }

}  // namespace gr
