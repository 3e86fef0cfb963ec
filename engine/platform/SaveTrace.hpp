#pragma once

namespace eng {

class Engine;

// For the kill harness (scripts/kill-harness.py): prints on stdout, flushed, before every commit
// that writes something, the money and the parts on the hulls that commit saves ("save
// frame=F money=M parts=P"), and every game second the money the game holds ("tick frame=F
// money=M"). A line about a commit is out before the commit starts, so whatever a kill leaves
// on disk was printed.
class SaveTrace {
public:
    static void Install(Engine& engine);
};

}  // namespace eng
