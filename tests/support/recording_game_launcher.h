#pragma once
// A game launcher that starts nothing and keeps what it was handed.
#include "app/platform/game_launcher.h"

#include <vector>

namespace vantalo::test {

class RecordingGameLauncher : public GameLauncher {
  public:
    std::vector<LaunchPlan> plans;
    LaunchResult Launch(const LaunchPlan& plan) override {
        plans.push_back(plan);
        return {};
    }
};

} // namespace vantalo::test
