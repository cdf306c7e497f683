/*
 * Checks when scene objects, their components, sequences and tweens come to life and end, and how
 * transforms follow their parents. Most tests set up a few objects, ask for a change such as a
 * destruction or a scene load, let RunFrames carry it out and compare what is left. Probe's hooks
 * report through s_trace, which the fixture empties before each test, so the order of its lines is
 * the order of the calls. Helper sequences write through pointers to the tests' locals, which must
 * outlive the frames run. A frame is a sixtieth of a second, so 0.5 seconds take 30.
 */
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/ResetHook.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

std::vector<std::string> s_trace;
// Counts over the whole run and is not set back by the fixture, so a test has to compare it with a
// reading taken beforehand.
int s_restarts = 0;
const ResetHook s_count([] { ++s_restarts; });

class Probe : public Component {
public:
    // Templates spell this field "other", without the prefix, and give a child's name as its
    // value.
    void Describe(Fields& fields) override { fields("m_other", m_other); }
    void Note(const std::string& what) { s_trace.push_back(Name() + " " + what); }

    // Counts the waits that have ended, not those begun: after three frames m_count is 3, and a
    // sequence stopped in its first wait leaves 0. It never returns, so whoever awaits it goes on
    // only if something else ends it.
    Sequence CoCount() {
        for (;; ++m_count) co_await NextFrame();
    }

    Ref<Probe> m_other;
    int m_count = 0;
    // Update calls this even for the probes that leave it empty, so the tests rely on an empty
    // Action doing nothing.
    Action<> m_onUpdate;

private:
    // Looks at m_other to show that the template's fields are already filled in when this hook
    // runs.
    void OnCreated() override { Note(m_other ? "created with other" : "created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void Update() override { m_onUpdate(); }
};

class Lifetime : public EngineTest {
protected:
    Lifetime() { s_trace.clear(); }
    static Ref<Probe> MakeProbe(const char* name = "a") { return SceneObject::Create(name)->AddComponent<Probe>(); }
};

/// Runs what it is given as its object is destroyed.
class Farewell : public Component {
public:
    // Has to be set before the object dies, since calling an empty std::function throws.
    std::function<void()> onDestroyed;

private:
    void OnDestroyed() override { onDestroyed(); }
};

std::string RootNames() {
    std::string names;
    for (const SceneObject* root : Scene::Roots()) names += (names.empty() ? "" : " ") + root->Name();
    return names;
}

// Adds one to reached after step and one more after the wait that follows. The first wait puts
// step off to a later frame, by which time the caller has stored the handle that Run returned.
Sequence CoDo(std::function<void()> step, int* reached) {
    // Lives in the coroutine's own frame, so reading it after step checks that a step which ends
    // its own sequence does not free the frame that it is still running in.
    const std::string onTheHeap(64, 'x');
    co_await NextFrame();
    step();
    *reached += onTheHeap.size() == 64;
    co_await NextFrame();
    ++*reached;
}

// An exception from nested comes out at the co_await and leaves done as it was.
Sequence CoAwait(Sequence nested, bool* done) {
    co_await nested;
    *done = true;
}

Sequence CoWait(SequenceWait wait) { co_await wait; }

/// A matrix bit for bit, so that 0 and -0 differ.
std::array<uint32_t, 16> Bits(const Mat4& matrix) {
    std::array<uint32_t, 16> bits{};
    // Columns come first: i = 7 reads row 3 of column 1.
    for (int i = 0; i < 16; ++i) bits[size_t(i)] = std::bit_cast<uint32_t>(matrix[i / 4][i % 4]);
    return bits;
}

}  // namespace

REGISTER_TYPE(Probe);

// The child b is inactive, so it is created and destroyed but never enabled, started or disabled.
TEST_F(Lifetime, HooksRunInOrderWithFieldsSetAndNeverInTheTemplate) {
    const auto root =
        Spawn(R"({"name": "a", "Probe": {"other": "b"}, "children": {"b": {"active": false, "Probe": {}}}})");
    RunFrames();
    // Takes effect only in the next frame, so root still tests true straight after it.
    Destroy(root);
    EXPECT_TRUE(root);
    RunFrames();
    EXPECT_THAT(s_trace, ElementsAre("a created with other", "b created", "a enabled", "a start", "a disabled",
                                     "a destroyed", "b destroyed"));
    EXPECT_FALSE(root);
    EXPECT_TRUE(root.IsSet());
    // Another object made since must not be reached through the old reference: using that still
    // throws.
    MakeProbe();
    EXPECT_THROW(root->Name(), std::runtime_error);
}

TEST_F(Lifetime, AHookThatThrowsOrDestroysItsObjectLetsTheFrameGoOn) {
    const auto thrower = MakeProbe("thrower"), doomed = MakeProbe(), last = MakeProbe();
    thrower->m_onUpdate = [] { throw std::runtime_error("ouch"); };
    doomed->m_onUpdate = {doomed, [=] { DestroyImmediate(doomed->Owner()); }};
    last->m_onUpdate = {last, [=] { ++last->m_count; }};
    RunFrames(2);
    EXPECT_TRUE(TookError("ouch (in thrower, Probe)"));
    // Both frames count, including the first, in which one probe threw and another destroyed
    // itself.
    EXPECT_EQ(last->m_count, 2);
}

TEST_F(Lifetime, ASequenceThatStopsItselfOrDestroysItsOwnerEndsAtItsNextWait) {
    int reached = 0;
    SequenceHandle handle;
    handle = Scheduler::Run(CoDo([&] { handle.Stop(); }, &reached));
    const auto probe = MakeProbe();
    probe->StartSequence(CoDo([=] { DestroyImmediate(probe->Owner()); }, &reached));
    RunFrames(3);
    // Each sequence gets past its step and ends at the wait after it, 1 + 1; had both run on, this
    // would be 4.
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Lifetime, DeactivationStopsAnObjectsSequencesButNotTheSchedulers) {
    const auto own = MakeProbe(), scheduled = MakeProbe();
    own->StartSequence(own->CoCount());
    Scheduler::Run(scheduled->CoCount());
    for (const auto& probe : {own, scheduled}) probe->Owner()->SetActive(false);
    // Shows that the sequence was ended and not paused: its count stays 0 though its object is
    // active again.
    own->Owner()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(own->m_count, 0);
    EXPECT_EQ(scheduled->m_count, 3);
}

TEST_F(Lifetime, ANestedSequenceEndsWithItsObjectAndPassesOnItsExceptions) {
    const auto probe = MakeProbe();
    bool outlived = false, survivedThrow = false;
    int reached = 0;
    // CoCount never returns by itself, so outlived can turn true only because the probe's
    // destruction ends it and lets CoAwait go on.
    Scheduler::Run(CoAwait(probe->CoCount(), &outlived));
    Scheduler::Run(CoAwait(CoDo([] { throw std::runtime_error("ouch"); }, &reached), &survivedThrow));
    Destroy(probe);
    RunFrames(3);
    EXPECT_TRUE(outlived);
    EXPECT_FALSE(survivedThrow);
    EXPECT_TRUE(TookError("ouch"));
}

TEST_F(Lifetime, OnlyRealTimeWaitsEndWhileTimeStandsStill) {
    Time::SetScale(0);
    const SequenceHandle scaled = Scheduler::Run(CoWait(Seconds(0.5f))), step = Scheduler::Run(CoWait(NextFixedStep()));
    const SequenceHandle real = Scheduler::Run(CoWait(RealSeconds(0.5f)));
    // The same wait as the scaled one, but run in the real-time segment, where the scale of 0 does
    // not hold it up.
    const SequenceHandle realSegment = Scheduler::Run(CoWait(Seconds(0.5f)), Segment::REAL_TIME);
    RunFrames(29);
    EXPECT_TRUE(real.IsRunning() && realSegment.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(real.IsRunning() || realSegment.IsRunning());
    EXPECT_TRUE(scaled.IsRunning() && step.IsRunning());
}

TEST_F(Lifetime, ABroadcastSkipsListenersThatDieAndOutlivesItsEvent) {
    auto event = std::make_unique<Event<const std::string&>>();
    const auto dying = MakeProbe("dying"), removed = MakeProbe("removed"), last = MakeProbe("last");
    // Added first and so called first, this destroys a later listener and the event itself in
    // mid-broadcast; last must still be called.
    event->Add({&m_scope, [&](const std::string&) {
                    DestroyImmediate(dying);
                    event.reset();
                }});
    for (const auto& probe : {dying, removed, last}) event->Add({probe.Get(), &Probe::Note});
    // A newly built action matches the one added, by its object and method.
    event->Remove({removed.Get(), &Probe::Note});
    s_trace.clear();
    (*event)("heard");
    EXPECT_THAT(s_trace, ElementsAre("dying disabled", "dying destroyed", "last heard"));
}

TEST_F(Lifetime, TweensRunWhileInactiveAndDieWithTheirTarget) {
    const auto hidden = SceneObject::Create(), doomed = SceneObject::Create();
    int completions = 0;
    const Action<> count{&m_scope, [&] { ++completions; }};
    hidden->SetActive(false);
    // These three all finish at 0.5 seconds: one run of 0.5, a delay of 0.25 and a run of 0.25,
    // and 0.25 out and 0.25 back, which leaves the scale at 1. The easing overshoots on its way,
    // yet has to end on exactly 4.
    Tween::MoveX(hidden, 4, 0.5f).Ease(EaseType::OUT_BACK).OnComplete(count);
    Tween::MoveY(hidden, 2, 0.25f).Delay(0.25f).From(-1);
    Tween::ScaleX(hidden, 3, 0.25f).PingPong(1);
    const Tween lost = Tween::MoveX(doomed, 4, 0.5f).OnComplete(count);
    // From applies at once, though its tween is still waiting out its delay.
    EXPECT_EQ(hidden->Position().y, -1);
    // Dies after about 6 frames of its tween's 30, so only hidden's tween adds to completions.
    Destroy(doomed, 0.1f);
    RunFrames(31);
    EXPECT_EQ(hidden->Position(), Vec3(4, 2, 0));
    EXPECT_EQ(hidden->LocalScale(), Vec3(1));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(lost.IsRunning());

    Tween::DelayedCall(hidden, 9, count);
    // Passing true completes what it cancels, so the call due in 9 seconds is made now.
    Tween::CancelAll(hidden, true);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Tween::IsTweening(hidden));
}

TEST_F(Lifetime, AClonesReferencesPointIntoTheCloneAndOutsideOnesStay) {
    const auto source = Spawn(R"({"Probe": {"other": "b"}, "children": {"b": {"Probe": {}}}})")->GetComponent<Probe>();
    source->m_other->m_other = MakeProbe("outside");
    // The clone goes under the source's own child, inside what is being copied. Its copy of b must
    // have no children, or the clone would hold a copy of itself.
    const Ref<Probe> clone = Instantiate(source, source->m_other->Owner());
    EXPECT_EQ(clone->m_other->Owner()->Parent(), clone->Owner());
    EXPECT_EQ(clone->m_other->m_other->Name(), "outside");
    EXPECT_EQ(clone->m_other->Owner()->ChildCount(), 0);
}

TEST_F(Lifetime, PersistentObjectsOutliveASceneChangeButNotARestart) {
    AddTemplate("stage", R"({"Probe": {}})");
    const auto kept = MakeProbe(), lost = MakeProbe();
    Scene::MakePersistent(kept->Owner());
    Scene::Load("stage");
    RunFrames();
    EXPECT_TRUE(kept && !lost);

    // Changes the template, not the object made from it; the last check shows that a restart does
    // away with such a change.
    Resources::Load<Probe>("stage")->SetEnabled(false);
    const SequenceHandle loose = Scheduler::Run(CoWait(Seconds(9)));
    const int restartsBefore = s_restarts;
    Scene::Restart();
    RunFrames();
    EXPECT_FALSE(kept || loose.IsRunning());
    EXPECT_EQ(s_restarts, restartsBefore + 1);
    EXPECT_TRUE(Scene::FindComponent<Probe>()->Enabled());
}

TEST_F(Lifetime, ReparentingKeepsTheWorldPoseAndSurvivesAZeroScale) {
    const auto parent = Spawn(R"({"pos": [1, 2, 3], "rot": [10, 20, -30], "scale": -2})");
    EXPECT_LT(glm::distance(parent->EulerAngles(), Vec3(10, 20, 330)), 1e-3f);
    const auto child = Spawn(R"({"pos": [5, 6], "rot": 45})");
    const Vec3 corner = child->TransformPoint({1, 1, 0});
    child->SetParent(parent);
    EXPECT_LT(glm::distance(child->TransformPoint({1, 1, 0}), corner), 1e-4f);
    parent->SetLocalScale(0);
    // Under a scale of 0 every local position lands on the parent's own, so (9, 9, 9) is out of
    // reach. The exact comparison would also fail on a NaN from dividing by that scale.
    child->SetPosition({9, 9, 9});
    EXPECT_EQ(child->Position(), Vec3(1, 2, 3));
}

// The world matrix of an object that is not turned is worked out the short way; it must be the very matrix, bit for
// bit, that the turn would give, signed zeros and all.
TEST_F(Lifetime, AnUnturnedObjectHasTheWorldMatrixThatItsTurnGives) {
    const auto object = Spawn(R"({"pos": [1, -2, 3]})");
    // The first number is w. -1 is no turn either, while the last is a quarter turn about z, which
    // has to take the long way.
    for (const Quat& turn : {Quat(1, 0, 0, 0), Quat(1, -0.0f, 0, 0), Quat(1, 0, 0, -0.0f), Quat(-1, 0, 0, 0),
                             Quat(std::sqrt(0.5f), 0, 0, std::sqrt(0.5f))}) {
        // Turned in between, since a rotation equal to the last, as -0 is to 0, is no change.
        object->SetLocalRotation(Quat(0, 1, 0, 0));
        object->SetLocalRotation(turn);
        // Compares bits, since == holds between 0 and -0 and would not show that the sign was
        // lost.
        ASSERT_EQ(std::bit_cast<uint32_t>(object->LocalRotation().x), std::bit_cast<uint32_t>(turn.x));
        // A negative and a zero scale bring out signed zeros: 0 times -3 is -0.
        object->SetLocalScale({2, -3, 0});
        const glm::mat3 axes = glm::mat3_cast(object->LocalRotation());
        const Mat4 expected(Vec4(axes[0] * 2.0f, 0), Vec4(axes[1] * -3.0f, 0), Vec4(axes[2] * 0.0f, 0),
                            Vec4(1, -2, 3, 1));
        EXPECT_EQ(Bits(object->LocalToWorld()), Bits(expected))
            << turn.w << " " << turn.x << " " << turn.y << " " << turn.z;
    }
}

// A move refreshes the world transforms of what lies below the moved object, and of nothing beside or above it.
TEST_F(Lifetime, AMoveRefreshesTheWorldBelowTheMovedObjectAndNothingElse) {
    const auto root = Spawn(R"({"pos": [1, 0]})");
    const auto moved = Spawn(R"({"pos": [0, 2]})");
    const auto child = Spawn(R"({"pos": [0, 0, 3], "rot": 90})");
    const auto grandchild = Spawn(R"({"pos": [4, 0]})");
    const auto sibling = Spawn(R"({"pos": [0, 5]})");
    const auto nephew = Spawn(R"({"pos": [6, 0]})");
    // Passing false keeps the local pose, so offsets add up. The child's turn of 90 degrees points
    // the grandchild's 4 along y: (1, 0, 0) + (0, 2, 0) + (0, 0, 3) + (0, 4, 0) = (1, 6, 3).
    moved->SetParent(root, false);
    child->SetParent(moved, false);
    grandchild->SetParent(child, false);
    sibling->SetParent(root, false);
    nephew->SetParent(sibling, false);
    const std::vector<Ref<SceneObject>> all = {root, moved, child, grandchild, sibling, nephew};
    const auto versions = [&] {
        std::vector<uint32_t> read;
        read.reserve(all.size());
        for (const Ref<SceneObject>& object : all) read.push_back(object->TransformVersion());
        return read;
    };
    EXPECT_LT(glm::distance(grandchild->Position(), Vec3(1, 6, 3)), 1e-5f);

    const std::vector<uint32_t> before = versions();
    moved->SetLocalPosition({0, 7, 0});
    // Read from the bottom up, so that a parent refreshed on the way cannot stand in for a stale mark of its own.
    EXPECT_LT(glm::distance(grandchild->Position(), Vec3(1, 11, 3)), 1e-5f);
    const std::vector<uint32_t> after = versions();
    for (size_t i = 0; i < all.size(); ++i) {
        const bool below = i >= 1 && i <= 3;
        EXPECT_EQ(after[i] != before[i], below) << all[i]->Name() << " at " << i;
    }
    EXPECT_EQ(nephew->Position(), Vec3(7, 5, 0));

    // Setting the pose it has already is no move.
    moved->SetLocalPosition({0, 7, 0});
    EXPECT_EQ(versions(), after);

    // A child made under an object that had none, rather than moved there, follows its moves too.
    const Ref<SceneObject> late = SceneObject::Create("late", grandchild);
    late->SetLocalPosition({0, 1, 0});
    EXPECT_LT(glm::distance(late->Position(), grandchild->TransformPoint({0, 1, 0})), 1e-5f);
    grandchild->SetLocalPosition({4, 8, 0});
    EXPECT_LT(glm::distance(late->Position(), grandchild->TransformPoint({0, 1, 0})), 1e-5f);
}

TEST_F(Lifetime, ASceneChangeTakesDownItsRootsInOrderAndHooksSeeThoseLeft) {
    AddTemplate("stage", "{}");
    const auto farewell = [&](const char* name, std::function<void()> also = {}) {
        // Notes the roots before running also, so a's line precedes that of c, which a destroys.
        // An object is still among the roots during its own hook.
        SceneObject::Create(name)->AddComponent<Farewell>()->onDestroyed = [=] {
            s_trace.push_back(std::string(name) + ": " + RootNames() + (Scene::Find("d") ? " (d found)" : ""));
            if (also) also();
        };
    };
    farewell("a", [] { DestroyImmediate(Scene::Find("c")); });
    // A root made during the teardown is taken down too, after those already there, and does not
    // reach the new scene.
    farewell("b", [&] { farewell("late"); });
    farewell("c");
    farewell("d");
    Scene::Load("stage");
    RunFrames();
    EXPECT_THAT(s_trace, ElementsAre("a: a b c d (d found)", "c: a b c d (d found)", "b: b d (d found)",
                                     "d: d late (d found)", "late: late"));
    EXPECT_EQ(RootNames(), "stage");
}
