/*
 * Builds a small state machine from data, with states that log the calls they receive, and
 * compares the order of those calls with what a switch or a pop should cause. The log is shared by
 * the recording states, which is what makes the order between two states visible. Each test starts
 * in HOME with the log empty. Ordinary states replace one another, while those marked "stacked"
 * lie over the state beneath and take only its focus.
 */
#include "game/states/GameStateBase.h"
#include "game/states/GameStateMachine.h"
#include "support/EngineTest.h"

namespace {

/// A state that writes down what the machine does to it.
class RecordingState : public GameStateBase {
public:
    // Static, so it outlives a test; the fixture's constructor must clear it or entries from the
    // test before would show up.
    static inline std::vector<std::string> s_log;

    // Adds "id" to the fields the base reads, so one class can serve for several states in the
    // data.
    void Describe(Fields& fields) override {
        GameStateBase::Describe(fields);
        fields("id", m_id);
    }
    std::string GetId() const override { return m_id; }
    void Init(GameStateMachine& machine) override {
        GameStateBase::Init(machine);
        s_log.push_back("init " + m_id);
    }
    void OnEnter() override { s_log.push_back("enter " + m_id); }
    void OnExit() override { s_log.push_back("exit " + m_id); }
    void OnGainFocus() override { s_log.push_back("gain " + m_id); }
    void OnLoseFocus() override { s_log.push_back("lose " + m_id); }

private:
    std::string m_id;
};

/// Not a recording state itself, so that a search by exact class tells the two apart.
class DerivedRecordingState : public RecordingState {};

// Registration lets the "type" in the data below name the class.
REGISTER_TYPE(RecordingState);
REGISTER_TYPE(DerivedRecordingState);

class GameStateMachineTest : public EngineTest {
protected:
    // Enters HOME and then drops the log, so that tests see neither the initialising nor the first
    // entry.
    GameStateMachineTest() {
        // The extra text goes in right after the id, so it must bring its own leading comma:
        // OPTIONS becomes {"type": "RecordingState", "id": "OPTIONS", "stacked": true}.
        const auto state = [](const char* name, const char* id, const char* extra = "") {
            AddData(name, fmt::format(R"({{"type": "RecordingState", "id": "{}"{}}})", id, extra));
        };
        state("testHome", "HOME");
        state("testRun", "IN_GAME");
        state("testOptions", "OPTIONS", R"(, "stacked": true)");
        state("testGifting", "GIFTINGPANEL", R"(, "stacked": true)");
        state("testCredits", "CREDITS", R"(, "initOnDemand": true)");
        AddData("testSplash", R"({"type": "GameStateSplash"})");
        AddData("testMachine", R"({"type": "GameStateMachine", "splashState": "testSplash",
            "states": ["testHome", "testRun", "testOptions", "testGifting", "testCredits"]})");
        m_machine = Resources::Require<GameStateMachine>("testMachine");
        m_machine->Init();
        m_machine->SwitchState("HOME");
        RecordingState::s_log.clear();
    }

    // Hands the log over and leaves it empty, so a second call returns only what happened since
    // the first.
    std::vector<std::string> Log() { return std::exchange(RecordingState::s_log, {}); }

    Ref<GameStateMachine> m_machine;
};

using ::testing::ElementsAre;

}  // namespace

TEST_F(GameStateMachineTest, InitialisesAllButTheOnDemandStatesAndEntersNothing) {
    m_machine = Resources::Require<GameStateMachine>("testMachine");
    RecordingState::s_log.clear();
    // Initialised again because the constructor threw away the log of its own Init. CREDITS is
    // then entered with no exit before it, which shows that Init leaves no state entered.
    m_machine->Init();
    EXPECT_THAT(Log(), ElementsAre("init HOME", "init IN_GAME", "init OPTIONS", "init GIFTINGPANEL"));
    m_machine->SwitchState("CREDITS");
    m_machine->SwitchState("HOME");
    m_machine->SwitchState("CREDITS");
    EXPECT_THAT(
        Log(), ElementsAre("init CREDITS", "enter CREDITS", "exit CREDITS", "enter HOME", "exit HOME", "enter CREDITS"))
        << "A state on demand is initialised just before its first entry, and only then.";
}

TEST_F(GameStateMachineTest, SwitchingToTheCurrentStateCallsNothing) {
    m_machine->SwitchState("HOME");
    EXPECT_TRUE(Log().empty());
}

TEST_F(GameStateMachineTest, AnOverlayTakesTheFocusAndGivesItBack) {
    m_machine->SwitchState("OPTIONS");
    EXPECT_THAT(Log(), ElementsAre("lose HOME", "enter OPTIONS"));
    m_machine->PopCurrentState();
    EXPECT_THAT(Log(), ElementsAre("exit OPTIONS", "gain HOME"));
    EXPECT_EQ(m_machine->CurrentStateID(), "HOME");
    // Popping doesn't make the overlay the previous state.
    EXPECT_EQ(m_machine->PrevStateID(), "HOME");
}

TEST_F(GameStateMachineTest, OneOverlayReplacesAnotherOverTheSameState) {
    m_machine->SwitchState("OPTIONS");
    // HOME stays without focus throughout: it neither gains nor loses it between the two overlays.
    m_machine->SwitchState("GIFTINGPANEL");
    m_machine->PopCurrentState();
    EXPECT_THAT(Log(), ElementsAre("lose HOME", "enter OPTIONS", "exit OPTIONS", "enter GIFTINGPANEL",
                                   "exit GIFTINGPANEL", "gain HOME"));
}

TEST_F(GameStateMachineTest, AnOrdinaryStateReplacesTheOverlayAndTheStateBeneathIt) {
    m_machine->SwitchState("OPTIONS");
    Log();
    m_machine->SwitchState("IN_GAME");
    // The overlay goes first, and HOME exits without getting its focus back. The previous state is
    // then HOME, not the overlay that lay on top.
    EXPECT_THAT(Log(), ElementsAre("exit OPTIONS", "exit HOME", "enter IN_GAME"));
    EXPECT_EQ(m_machine->PrevStateID(), "HOME");
}

TEST_F(GameStateMachineTest, PoppingAnOrdinaryStateIsRefusedAndChangesNothing) {
    m_machine->PopCurrentState();
    EXPECT_TRUE(TookError("PopCurrentState invalid conditions. Must be a stacked state."));
    EXPECT_EQ(m_machine->CurrentStateID(), "HOME");
    EXPECT_TRUE(Log().empty());
}

TEST_F(GameStateMachineTest, OnlyTheCurrentStateCanPopItself) {
    const Ref<GameStateBase> options = Resources::Require<GameStateBase>("testOptions");
    // HOME is current here, so the call does nothing; the same call works once OPTIONS is on top.
    options->PopThisState();
    EXPECT_EQ(m_machine->CurrentStateID(), "HOME");
    m_machine->SwitchState("OPTIONS");
    options->PopThisState();
    EXPECT_EQ(m_machine->CurrentStateID(), "HOME");
}

TEST_F(GameStateMachineTest, AnUnknownIdThrowsBeforeAnythingHappens) {
    // The id is looked up before HOME is exited, so a failed switch leaves the machine as it was.
    EXPECT_THROW(m_machine->SwitchState("NOWHERE"), std::exception);
    EXPECT_EQ(m_machine->CurrentStateID(), "HOME");
    EXPECT_TRUE(Log().empty());
}

TEST_F(GameStateMachineTest, StatesAreFoundByTheirExactClass) {
    // Of the states of this class, the first listed is returned. Asking for the base class finds
    // nothing, although the states derive from it.
    EXPECT_EQ(m_machine->GetState<RecordingState>().Get(), Resources::Require<GameStateBase>("testHome").Get());
    EXPECT_FALSE(m_machine->GetState<DerivedRecordingState>());
    EXPECT_FALSE(m_machine->GetState<GameStateBase>());
}
