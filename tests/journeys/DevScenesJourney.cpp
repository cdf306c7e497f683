#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "journeys/harness/Journey.h"

using DevScenesJourney = Journey;

TEST_F(DevScenesJourney, TheFuzzyBodyComesToRestByItsMarkerWhileTheDecorationTumbles) {
    LaunchScene("devTools");
    const Ref<SceneObject> seeker = Scene::Find("seeker");
    const Ref<SceneObject> decoration = Scene::Find("decoration");
    const Quat pose = decoration->LocalRotation();
    RunSeconds(12);
    EXPECT_NEAR(seeker->Position().x, Scene::Find("marker")->Position().x, 1.5f);
    EXPECT_NE(decoration->LocalRotation(), pose);
    Screenshot("dev/devTools");
}
