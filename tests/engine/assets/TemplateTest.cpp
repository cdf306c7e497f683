/*
 * Builds scene objects from JSON templates and checks that inheritance, overrides and references
 * come out right, and that ContentCheck reports each kind of mistake. Tuning and Bell list their
 * fields in Describe, and REGISTER_TYPE makes them known under the names that the JSON uses. The
 * fixture supplies one good template and one asset, which the tests extend.
 */
#include "engine/assets/ContentCheck.h"
#include "engine/scene/NamedActions.h"
#include "support/EngineTest.h"

namespace {

enum class Pitch { LOW, HIGH };

// A field that the JSON leaves out keeps its default from here, or the value of the asset that it
// extends.
class Tuning : public Asset {
public:
    void Describe(Fields& fields) override {
        fields("m_pitch", m_pitch);
        fields("m_gain", m_gain);
    }
    Pitch m_pitch = Pitch::LOW;
    float m_gain = 0;
};

class Bell : public Component {
public:
    // The key in JSON is the field's name without "m_". A bell without a rope is a mistake, a tune
    // must be known to the "tune" domain, and Callable lets actions reach Ring by name, as in
    // "Ring(2)".
    void Describe(Fields& fields) override {
        fields.Required("m_rope", m_rope);
        fields("m_size", m_size);
        fields("m_tuning", m_tuning);
        fields("m_onPull", m_onPull);
        fields.Named("tune", "m_tune", m_tune);
        fields.Callable("Ring", this, &Bell::Ring);
    }
    void Ring(int times) { m_rings += times; }

    Ref<SceneObject> m_rope;
    Ref<Tuning> m_tuning;
    NamedActions m_onPull;
    std::string m_tune;
    int m_size = 0, m_rings = 0;
};

// Adds nothing of its own; it is there so that a template can replace a Bell with another type and
// keep the Bell's values.
class ChurchBell : public Bell {};

// Knows a single name, so any other tune counts as missing.
const ContentDomain s_tunes("tune", [](const std::string& name) { return name == "dingDong"; });

class Templates : public EngineTest {
protected:
    Templates() {
        // Takes away the shipped content, so that ContentCheck::Run sees only what these tests
        // add.
        Resources::UnmountAll();
        AddTemplate("bell", R"({"Bell": {"rope": "#rope", "size": 3}, "children": {"rope": {}, "clapper": {}}})");
        AddData("quiet", R"({"type": "Tuning", "gain": 0.25})");
    }
};

}  // namespace

REGISTER_TYPE(Tuning);
REGISTER_TYPE(Bell);
REGISTER_TYPE(ChurchBell);

TEST_F(Templates, EmbeddedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    AddData("shrill", R"({"extends": "quiet", "pitch": "HIGH"})");
    const auto tower = Spawn(R"json({ // Comments are fine.
        "children": {
            "left": {"extends": "bell", "Bell": {"tuning": "shrill", "onPull": "/right:Ring(2)"}},
            "right": {"extends": "bell", "ChurchBell": {"replaces": "Bell", "rope": "chain", "tuning": {"gain": 2}},
                      "children": {"rope": null, "chain": {"index": 0}}}}})json");
    const auto left = tower->Find("left")->GetComponent<Bell>(), right = tower->Find("right")->GetComponent<Bell>();

    // Both bells come from one template, yet "#rope" must find the child of its own copy.
    EXPECT_EQ(left->m_rope, tower->Find("left/rope"));
    EXPECT_EQ(left->m_tuning->m_pitch, Pitch::HIGH);
    // Comes from "quiet" by way of "shrill", which sets only the pitch.
    EXPECT_EQ(left->m_tuning->m_gain, 0.25f);
    EXPECT_EQ(right->TypeName(), "ChurchBell");
    EXPECT_EQ(right->m_size, 3);
    EXPECT_EQ(right->m_rope, right->Owner()->GetChild(0));
    // The null removes the rope and the chain is added at index 0, which leaves the chain and the
    // clapper.
    EXPECT_EQ(right->Owner()->ChildCount(), 2);
    EXPECT_EQ(right->m_tuning->m_gain, 2);
    // The path starts at the root of the tower, so pulling the left bell rings the right one
    // twice.
    left->m_onPull();
    EXPECT_EQ(right->m_rings, 2);
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

TEST_F(Templates, TheContentCheckNamesTheFileAndFieldOfEachMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Gong": {}})", "Gong is not a known type"},
        {R"({"Bell": {}})", "Bell.m_rope is required"},
        {R"({"extends": "bell", "Bell": {"colour": 1}})", "Bell.colour is not a known key"},
        {R"({"extends": "bell", "Bell": {"size": "big"}})", "Bell.size should be a whole number"},
        {R"({"extends": "bell", "Bell": {"tuning": "loud"}})", "Bell.tuning finds no Tuning"},
        {R"({"extends": "bell", "Bell": {"tuning": {"pitch": "MID"}}})", "Bell.tuning.pitch \"MID\" is not one of"},
        {R"({"extends": "bell", "Bell": {"onPull": "Toll"}})", "Bell.onPull finds no component"},
        {R"({"extends": "bell", "Bell": {"tune": "dongDing"}})", "Bell.tune names the missing tune"},
        {R"({"extends": "broken"})", "extends itself"},
        {R"({"Bell": )", "line 1"},
    };
    for (const auto& [json, problem] : cases) {
        // Each case overwrites the same template, so the mistake of the case before is gone.
        // ElementsAre then demands exactly one error, which rules out follow-on reports as well.
        AddTemplate("broken", json);
        EXPECT_THAT(ContentCheck::Run(), testing::ElementsAre(testing::AllOf(testing::StartsWith("template/broken: "),
                                                                             testing::HasSubstr(problem))));
        EXPECT_TRUE(TookError(problem));
    }
}
