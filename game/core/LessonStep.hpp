#pragma once

namespace qf {

// The first-run lesson's saved step, in the order the lessons come; most features wait for one
// of them. A save may hold a number past Finished, which counts as finished.
enum class LessonStep : int {
    NotStarted = 0,
    FirstShip = 1,
    UpgradeLesson = 2,
    ForemanLesson = 3,
    Finished = 4,
};

}  // namespace qf
