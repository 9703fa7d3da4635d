#include "app/game_window.h"

namespace coilix {

void GameWindow::create() {
    p_.startUp.create();
}

bool GameWindow::close() {
    return p_.mayEndAfterSaves();
}

std::string GameWindow::saveForSessionEnd() {
    return p_.saveOnShutdown();
}

std::string GameWindow::saveForSessionManager() {
    std::string failures = p_.saveOnShutdown();
    if (p_.startUp.done()) p_.runningClock.resume();
    return failures;
}

void GameWindow::keyDown(int key, ShiftState shift) {
    const bool running = p_.session.state() == GameState::Running;
    p_.navigator.keyDown(key, shift);
    // An update found while the game ran is offered once a key has paused it.
    if (running && p_.session.state() != GameState::Running) p_.offer.offerUpdate();
}

void GameWindow::press(int x, int y) {
    p_.navigator.press(x, y);
}

void GameWindow::pointerMoved(int x, int y) {
    p_.navigator.hover(x, y);
}

void GameWindow::resize(int width, int height) {
    p_.windowMode.resize(width, height);
}

void GameWindow::nameBoxKeyDown(int key) {
    if (!p_.endOfGame.nameBoxKeyDown(key)) return;
    p_.navigator.nameConfirmed();
    // An update found while the name box showed is offered once the name is confirmed.
    p_.offer.offerUpdate();
}

}  // namespace coilix
