// The menu screens that --scene starts by name: each name makes its own
// screen, ready to run.

#include <gtest/gtest.h>

#include <functional>

#include "app/SceneRegistry.h"
#include "engine/Scene.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/Option.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"

namespace {

class MenuSceneNamesTest : public SceneTest {};

template <class T>
bool holds(engine::Scene* scene) {
    return scene != nullptr && !scene->getChildren().empty() &&
           dynamic_cast<T*>(scene->getChildren().front()) != nullptr;
}

}  // namespace

TEST_F(MenuSceneNamesTest, eachMenuNameStartsItsScreen) {
    const struct {
        const char* name;
        std::function<bool(engine::Scene*)> isIt;
    } cases[] = {{"title", holds<Title>},
                 {"option", holds<Option>},
                 {"locklist", holds<LockList>},
                 {"exit", holds<ExitConfirm>}};
    for (const auto& c : cases) {
        engine::Scene* scene = SceneRegistry::make(c.name);
        EXPECT_TRUE(c.isIt(scene)) << c.name;
        if (scene != nullptr) start<GameBase>(scene);  // runs, then gives way to the next
    }
    for (const char* name : {"option", "locklist", "exit"}) {
        EXPECT_NE(SceneRegistry::names().find(name), std::string::npos) << name;
    }
}
