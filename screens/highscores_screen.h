#pragma once

#include "platform/files.h"
#include "platform/services.h"
#include "records/highscores.h"
#include "screens/problems.h"
#include "screens/surface.h"
#include "screens/view.h"

namespace coilix {

// The highscores screen, painted from the file. A file that cannot be read is reported and the
// screen shows that there are no highscores.
class HighscoresScreen : public View {
  public:
    HighscoresScreen(Surface& surface, Highscores& table, const Files& files, const Clock& clock,
                     Problems& problems)
        : surface_(surface), table_(table), files_(files), clock_(clock), problems_(problems) {}
    void paint() override;
    // Delete clears the table and the screen stays; every other key closes it.
    std::optional<Lead> key(int pressed, ShiftState shift) override;

  private:
    Surface& surface_;
    Highscores& table_;
    const Files& files_;
    const Clock& clock_;
    Problems& problems_;
};

}  // namespace coilix
