#pragma once
// One floor of the dungeon column: its number, the ledge the hero stands on,
// the two monster views (one at the standing place, one waiting off to the
// side for a sweep) and the wish pool button. The run panel keeps five of
// them and recycles the one that has left the top of the screen as the next
// floor at the bottom.

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"

class MonsterSc;
struct EveryFloorMonsterConfig;

namespace vl {
class Button;
class Node;
class Text;
}  // namespace vl

class FloorSc : public vl::ComponentOf<FloorSc> {
  public:
    // Vertical distance between two floors, in canvas units.
    static constexpr float FLOOR_GAP = 400;
    // The ledge's place once the hero has dropped through.
    static constexpr vl::Vec3 JUMP_FLOOR_P{-200, 0, 0};
    static constexpr float JUMP_TIME = 0.2f;
    // A swept monster slides to the standing place in this time.
    static constexpr float CLEAN_ADD_TIME = 0.3f;

    FloorSc() = default;
    FloorSc(const FloorSc& o) : vl::ComponentOf<FloorSc>(o) {}

    vl::Text* mFloorNum = nullptr;
    vl::Node* mLeftFloor = nullptr;
    MonsterSc* inMonsterSc = nullptr;
    MonsterSc* outMonsterSc = nullptr;
    MonsterSc* currMnstSc = nullptr;
    MonsterSc* nextMnstSc = nullptr;
    float inX = 0;
    float outX = 0;
    vl::Button* wishPool = nullptr;
    int orderNum = 0;
    const EveryFloorMonsterConfig* floorCfg = nullptr;

    // Orders floor views by number: 1 when this one is deeper, else -1 (never 0).
    int CompareTo(const FloorSc& other) const { return orderNum > other.orderNum ? 1 : -1; }

    void OnCreate() override;
    void OnActivate() override;

    void wishClk();
    // Becomes floor n: label, a fresh monster, its place in the column, the
    // ledge back under the hero. A number past the last floor only hides the
    // view: it is never reached.
    void SetNum(int n);
    // The current monster from a save entry (empty: it had been devoured).
    void LoadSaveDt(const std::vector<int>& arr);
    // The floor's first kill: its wish pool appears where the floor has one.
    void FirstKill();
    // The floor above the hero on entry: no monster, the ledge slid away.
    void PassedFloor();
    // A sweep: a new monster of this floor slides in and its fight starts.
    void CleanAddMonster();
    // The hero drops: the ledge slides away, then the run panel's fall.
    void JumpFloor();
    void CleanNewMonster() {}
    void JudgeReset() {}

  private:
    void addEnd();
};

// Sorts floor views by ascending number.
void SortFloors(std::vector<FloorSc*>& floors);
