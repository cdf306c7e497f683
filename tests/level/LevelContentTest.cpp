/*
 * Checks the shipped level data rather than play: it loads whole levels, flattens their zones and
 * the definitions in them into lists, and compares those with the catalogue and with what the run
 * relies on. Most checks go from Load to Zones to Definitions, so a new zone or row in the data is
 * covered without a change here. The last test stands apart and measures the pixels of a sprite.
 */
#include <set>

#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "level/Level.h"
#include "level/generator/TemplateHazard.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

class LevelContent : public EngineTest {
protected:
    // The pieces join into a small JSON object: for levelNormal, {"extends": "levelNormal"}.
    static Ref<Level> Load(const std::string& name) {
        return Spawn(R"({"extends": ")" + name + "\"}")->GetComponent<Level>();
    }

    // Keeps the selector's flat order, which the check that the home zone comes first depends on.
    static std::vector<Ref<LevelZone>> Zones(const Level& level) {
        std::vector<Ref<LevelZone>> zones;
        zones.reserve(size_t(level.ZoneSelector().GetNumSelectionsFlat()));
        for (int j = 0; j < level.ZoneSelector().GetNumSelectionsFlat(); ++j) {
            zones.push_back(level.ZoneSelector().GetSelectionFlat(j).m_item.As<LevelZone>());
        }
        return zones;
    }

    /// Every definition a zone can give.
    static std::vector<Ref<LevelEntityDefinition>> Definitions(const LevelZone& zone) {
        // A separate list, so appending to it does not touch the zone. The zone's own objects come
        // before the selector's rows, and a zone without a selector gives just its objects.
        std::vector<Ref<LevelEntityDefinition>> found(zone.Objects());
        if (const Ref<ZarnSelector> selector = zone.Selector()) {
            for (int i = 0; i < selector->GetNumSelectionsFlat(); ++i) {
                found.push_back(selector->GetSelectionFlat(i).m_item.As<LevelEntityDefinition>());
            }
        }
        return found;
    }
};

}  // namespace

TEST_F(LevelContent, EveryCatalogueZoneIsInTheNormalLevelTheHomeZoneFirst) {
    const Ref<Level> normal = Load("levelNormal");
    ASSERT_TRUE(normal);
    const std::vector<Ref<LevelZone>> zones = Zones(*normal);
    ASSERT_FALSE(zones.empty());
    EXPECT_EQ(zones.front(), normal->HomeZone());
    std::set<std::string> ids;
    for (const Ref<LevelZone>& zone : zones) {
        ASSERT_TRUE(zone);
        ids.insert(zone->Id());
    }
    EXPECT_TRUE(ids.contains(normal->StartingZone()->Id()));

    CatalogDefinition& catalog = Resources::Require<InventoryPelluna>("inventory")->Catalog();
    catalog.Init();
    std::set<std::string> catalogue;
    for (const CatalogItemDefinition* item : catalog.GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE)) {
        catalogue.insert(item->ItemId);
    }
    // Sets are compared, so neither order nor a zone listed twice matters, but an id missing on
    // either side fails.
    EXPECT_EQ(ids, catalogue) << "a zone's id is its catalogue item's";
    // Equality alone would also hold for two sets that are both nearly empty.
    EXPECT_GE(ids.size(), 5u);
}

TEST_F(LevelContent, TheZonesUseEveryHazardBehaviourAndEveryKindOfLevelEntity) {
    const Ref<Level> normal = Load("levelNormal");
    std::set<TemplateHazard::BehaviourType> behaviours;
    std::set<std::string> kinds;
    for (const Ref<LevelZone>& zone : Zones(*normal)) {
        for (const Ref<LevelEntityDefinition>& definition : Definitions(*zone)) {
            ASSERT_TRUE(definition && definition->Entity()) << zone->Id();
            // An entity of another kind gives null here and adds no behaviour; its type name is
            // still recorded below.
            if (const Ref<TemplateHazard> hazard = definition->Entity().As<TemplateHazard>()) {
                behaviours.insert(hazard->Behaviour());
            }
            kinds.insert(definition->Entity()->TypeName());
        }
    }
    // The gap hangs on the level itself, and Definitions looks only into zones, so it has to be
    // added by hand.
    behaviours.insert(normal->m_gap->Entity().As<TemplateHazard>()->Behaviour());
    EXPECT_EQ(behaviours.size(), 8u) << "NONE to GAP";
    for (const char* kind : {"TemplateGate", "TemplateBinary", "TemplateEgg", "TemplateOrbital", "TemplateLaser",
                             "TemplateSupernova", "TemplatePickup", "TemplateHazard"}) {
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    }
}

TEST_F(LevelContent, AZonesBasicEntityIsItsFirstDefinitionAndEveryGroupRowHasAnItem) {
    for (const char* name : {"levelNormal", "levelFirstPlay"}) {
        const Ref<Level> level = Load(name);
        for (const Ref<LevelZone>& zone : Zones(*level)) {
            const std::vector<Ref<LevelEntityDefinition>> definitions = Definitions(*zone);
            ASSERT_FALSE(definitions.empty()) << zone->Id();
            // A selector takes precedence: its first row is the basic entity even if the zone
            // lists objects too. Without one it is the first object.
            EXPECT_EQ(zone->GetBasicEntity(),
                      zone->Selector() ? zone->Selector()->GetSelectionFlat(0).m_item.As<LevelEntityDefinition>()
                                       : zone->Objects().front());
            EXPECT_FALSE(zone->GetBasicEntity()->IsPickup()) << zone->Id() << ": the photo comes among hazards";
            // Only selectors have rows; a zone with plain objects has nothing more to check.
            if (!zone->Selector()) continue;
            for (int i = 0; i < zone->Selector()->GetNumSelectionsFlat(); ++i) {
                EXPECT_TRUE(zone->Selector()->GetSelectionFlat(i).m_item) << zone->Id() << " row " << i;
            }
        }
    }
}

TEST_F(LevelContent, TheFirstPlayOpensWithHarmlessStarsUntilTheLessonEndsIt) {
    const Ref<Level> firstPlay = Load("levelFirstPlay");
    ASSERT_TRUE(firstPlay->IsTutorial());
    const Ref<LevelZone> opening = firstPlay->StartingZone();
    EXPECT_FALSE(opening->Sequential()) << "a list would run out before a slow learner has forty points";
    EXPECT_EQ(opening->PickupChance(), 0);
    const std::vector<Ref<LevelEntityDefinition>> definitions = Definitions(*opening);
    ASSERT_FALSE(definitions.empty());
    // Every definition must be a star, since one hazard among them would be enough to end the
    // harmless opening.
    for (const Ref<LevelEntityDefinition>& definition : definitions) {
        ASSERT_TRUE(definition->IsPickup());
        const Ref<TemplatePickup> pickup = definition->Entity().As<TemplatePickup>();
        ASSERT_TRUE(pickup);
        EXPECT_EQ(pickup->Type(), TemplatePickup::PickupType::STAR);
    }
    EXPECT_GE(opening->MinSeconds(), 300) << "the lesson ends it, not the clock";
}

// The frenzy's and the multiplier's rim lies along the window's edges and round its corners, brightest on the edge and
// fading inward without rising again, so that it draws no ring or band across the water of the run.
TEST_F(LevelContent, ThePowerupsRimHugsTheWindowsEdgesAndCornersAndFadesInwardWithoutABand) {
    Shots::StartGraphics();
    const Ref<Sprite> rim = Resources::Require<Sprite>("camera/sky/powerRim");
    const Bitmap page = rim->Texture()->ReadPixels();
    const Rect& uv = rim->Uv();
    const Vec2 size(page.Width(), page.Height());
    // The sprite's uv runs upward while the page's rows run downward, so y is flipped and the
    // upper uv edge becomes the first row. With uv from 0.5 to 0.75 on a page 1000 high, the rows
    // are 250 up to 500, and 500 itself is already outside.
    const Vec2Int from = glm::round(Vec2(uv.x, 1 - uv.Max().y) * size),
                  to = glm::round(Vec2(uv.Max().x, 1 - uv.y) * size);
    // The glow at a share of the way across the picture.
    const auto glow = [&](Vec2 at) {
        // Scaling by the size less one makes a share of 1 land on the last pixel: a picture 100
        // wide that starts at 250 is read from 250 to 349. The clamp keeps the reading off
        // whatever lies next to the sprite on its page.
        const Vec2Int p = glm::clamp(Vec2Int(Vec2(from) + at * Vec2(to - from - Vec2Int(1))), from, to - Vec2Int(1));
        return page.Pixel(p.x, p.y).a;
    };
    struct Edge {
        const char* name;
        Vec2 start, inward;  ///< On the edge, and the way to the middle.
    };
    // Shares count from the top left. The walk below covers half of inward, so the four straight
    // walks end in the middle, while the corner walks, with their shorter steps, end a quarter of
    // the way in on both axes.
    const Edge edges[] = {{"top", {0.5f, 0}, {0, 1}},       {"foot", {0.5f, 1}, {0, -1}},
                          {"left", {0, 0.5f}, {1, 0}},      {"right", {1, 0.5f}, {-1, 0}},
                          {"corner", {0, 0}, {0.5f, 0.5f}}, {"far corner", {1, 1}, {-0.5f, -0.5f}}};
    float middle = 0;
    for (const Edge& edge : edges) {
        float last = glow(edge.start), rise = 0;
        for (int step = 1; step <= 100; ++step) {
            const float now = glow(edge.start + edge.inward * (0.5f * float(step) / 100));
            // Compared with the darkest value so far, not with the step before, so a slow
            // brightening adds up. For 0.30, 0.31, 0.33 the rise is 0.03 and fails, though no
            // single step exceeds 0.02.
            rise = std::max(rise, now - last);
            last = std::min(last, now);
        }
        // Each walk leaves its darkest value in last; the brightest of the six is kept, so all of
        // them must fade out to pass the final check.
        middle = std::max(middle, last);
        EXPECT_GT(glow(edge.start + edge.inward * 0.01f), 0.2f) << edge.name << ": lit at the edge";
        EXPECT_LT(rise, 0.02f) << edge.name << ": brightens again on the way in";
    }
    EXPECT_LT(middle, 0.01f) << "the middle is clear";
}
