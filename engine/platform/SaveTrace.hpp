#pragma once

namespace eng {

class Engine;

// For the kill harness (scripts/kill-harness.py): prints on stdout, flushed,
//   "load money=M parts=P"            the money and the parts on the hulls the save held at start,
//   "yard frame=F money=M"            the money the game shows once a yard has read the save,
//   "save frame=F money=M parts=P held=H"  before every commit that writes something: what it
//                                     saves, and the money the game holds at that moment,
//   "tick frame=F money=M"            every game second, the money the game holds.
// A line about a commit is out before the commit starts, so whatever a kill leaves on disk was
// printed.
class SaveTrace {
public:
    static void Install(Engine& engine);
};

}  // namespace eng
