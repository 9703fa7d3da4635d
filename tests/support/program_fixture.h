#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "tests/support/menu_tab.h"
#include "tests/support/session_fixture.h"
#include "tests/support/whole_program.h"

namespace coilix::testing {

// Asks the window to close, as the window manager's close button does; returns whether it closed.
inline bool closeWindow(WholeProgram& form) {
    return form.close();
}

// Runs start-up to its end: both ticks of the start-up timer.
inline void startUp(WholeProgram& form) {
    form.create();
    fake::fire(form.startUp.picturesTimer());
    fake::fire(form.startUp.picturesTimer());
}

// Accepts the first-run agreement when it shows, as a player ticks the box and continues.
inline void acceptAgreement(WholeProgram& form, fake::FakeWindow& window) {
    if (window.surfaceShown) return;
    form.offer.accept().setChecked(true);
    form.offer.acceptanceTicked();
    form.offer.proceed();
}

// The fakes behind the controls of the update offer and the first-run agreement.
struct OfferControls {
    explicit OfferControls(UpdateOffer& offer)
        : title(fake::of(offer.title())),
          text(fake::of(offer.text())),
          accept(fake::of(offer.accept())),
          agree(fake::of(offer.agree())),
          change(fake::of(offer.change())),
          notNow(fake::of(offer.notNow())),
          progress(fake::of(offer.progress())) {}
    fake::FakeLabel& title;
    fake::FakeTextBox& text;
    fake::FakeButton& accept;
    fake::FakeButton& agree;
    fake::FakeButton& change;
    fake::FakeButton& notNow;
    fake::FakeProgressBar& progress;
};

// A fresh program on the fake platform, created as the window creates it.
class ProgramTest : public ::testing::Test {
  protected:
    explicit ProgramTest(int width = 600, int height = 600) : fake(width, height) {
        startUp(form);
        acceptAgreement(form, fake.window);
        // A field of another size, as a full screen would give.
        fake.canvas.resize(width, height);
        form.session.fitField();
        fake.canvas.clear();
    }

    // A running game with the snake given head first and the food at (foodX, foodY).
    void startWith(std::initializer_list<Segment> snake, int foodX, int foodY, int foodValue = 1) {
        continueWith(form.session, form.settings, snake, foodX, foodY, foodValue);
    }

    // One tick of the game timer; false when the timer was not running.
    bool tick() { return fake::fire(form.session.tickTimer()); }
    void press(int key, ShiftState shift = {}) { form.keyDown(key, shift); }
    // A key typed into the name box: the window sees it first, then the box.
    void typeInNameBox(int key) {
        press(key);
        form.nameBoxKeyDown(key);
    }

    ::testing::AssertionResult menuTabOnTop() const { return testing::menuTabOnTop(fake.canvas); }

    GameData& game() { return dataForLaying(form.session.game()); }
    TCell& cell(int i) { return game().cells[static_cast<std::size_t>(i)]; }

    fake::FakePlatform fake;
    WholeProgram form{fake.platform};
};

}  // namespace coilix::testing
