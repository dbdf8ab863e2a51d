// The HUD's scene-set fields and the names its buttons, messages, delayed
// calls and routines use.
#include "hud/GameplayUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFields.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gr {

// Binds each name to a pointer to a GameplayUI member, so one table serves whichever instance the
// registry is asked about. The strings are the keys: a C++ member can be renamed freely as long as
// its string stays, but changing a string cuts off the scene data, button, message or delayed call
// that uses it. Members left out of the table, such as rightsideAmmos and trBulletRight, which the
// HUD report reads, cannot be reached by name through it.
void GameplayUI::registerType(TypeRegistry& r) {
    using G = GameplayUI;
    // The chain sorts entries into three kinds, and the kind matters as much as the name. Values
    // set by the scene go through field, plain calls through method, and WaitForGameOver, MainMenu
    // and Restart through routine. A new member needs its line in the matching group, and its
    // string should equal the member's name, as it does for the entries here.
    r.add<G>("GameplayUI")
        .field("trPause", &G::trPause)
        .field("matMGBullet", &G::matMGBullet)
        .field("matSGBullet", &G::matSGBullet)
        .field("matTGBullet", &G::matTGBullet)
        .field("img_fill", &G::img_fill)
        .field("tmDistance", &G::tmDistance)
        .field("tmCash", &G::tmCash)
        .field("tmRightAmmos", &G::tmRightAmmos)
        .field("tmLeftAmmos", &G::tmLeftAmmos)
        .field("tmLoading", &G::tmLoading)
        .field("goLoading", &G::goLoading)
        .field("tmGameOverDistance", &G::tmGameOverDistance)
        .field("tmGameOverCash", &G::tmGameOverCash)
        .field("trCamMain", &G::trCamMain)
        .field("camGUI", &G::camGUI)
        .field("goGameGUI", &G::goGameGUI)
        .field("goGameOverObjects", &G::goGameOverObjects)
        .field("goReloadRight", &G::goReloadRight)
        .field("goReloadLeft", &G::goReloadLeft)
        .field("goPopupPause", &G::goPopupPause)
        .field("goPopupbg", &G::goPopupbg)
        .field("goPopupbullets", &G::goPopupbullets)
        .field("goPopupgrenades", &G::goPopupgrenades)
        .field("goPopuprockets", &G::goPopuprockets)
        .field("goPopupmissiles", &G::goPopupmissiles)
        .field("goPopupInApp", &G::goPopupInApp)
        .field("tmInAppTitle", &G::tmInAppTitle)
        .field("tmInAppMsg", &G::tmInAppMsg)
        .field("showReloadPrimaryAfter", &G::showReloadPrimaryAfter)
        .field("showReloadSecondaryAfter", &G::showReloadSecondaryAfter)
        .field("reloadPosition", &G::reloadPosition)
        .method("btnClick", &G::btnClick)
        .method("LifebarMinus", &G::LifebarMinus)
        .method("UpdateBulletCounter", &G::UpdateBulletCounter)
        .method("BulletCounterRight", &G::BulletCounterRight)
        .method("BulletCounterLeft", &G::BulletCounterLeft)
        .method("Start_Machinegun_Right", &G::Start_Machinegun_Right)
        .method("Start_Machinegun_Left", &G::Start_Machinegun_Left)
        .method("SetAmmo", &G::SetAmmo)
        .method("CheckReload", &G::CheckReload)
        .method("blinkon", &G::blinkon)
        .method("closePopup", &G::closePopup)
        .method("donePause", &G::donePause)
        .method("WaitcallLoading", &G::WaitcallLoading)
        .method("doneOk", &G::doneOk)
        .method("doneCancel", &G::doneCancel)
        .routine("WaitForGameOver", &G::WaitForGameOver)
        .routine("MainMenu", &G::MainMenu)
        .routine("Restart", &G::Restart);
}

}  // namespace gr
