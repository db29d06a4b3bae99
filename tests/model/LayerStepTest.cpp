/*
 * Runs the undoable steps on a layer list: add, duplicate, delete, rename, move, flag, merge and
 * flatten. A step is built from the stack as it stands, changes nothing until Redo, and is then
 * reversed by Undo. The table cases compare a text form of the whole stack together with the
 * identity of its layers, since restoring equal cells in new objects is not enough. The single
 * tests cover refusals, blanks that change when one layer is left, and the memory a step accounts
 * for.
 */
#include "layers/AddLayerStep.h"
#include "layers/DeleteLayerStep.h"
#include "layers/FlattenStep.h"
#include "layers/LayerFlagStep.h"
#include "layers/MergeDownStep.h"
#include "layers/MoveLayerStep.h"
#include "layers/RenameLayerStep.h"

#include "CellText.h"
#include "LayerArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TMakeStep = std::function<std::unique_ptr<TLayerStep>(const TLayerStack&)>;

struct TStepCase {
    const char* Name;
    std::vector<TLayerArt> Layers; // the top one active, unless Active says
    int Active;
    // A factory rather than a step, because the table is built before the stack that the step's
    // constructor needs.
    TMakeStep Make;
    // Layers run from the bottom up, '*' marks the active one, '.' is a transparent cell, and the
    // text after '=' is the composite.
    const char* After; // Describe() after Redo
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

// Arguments are taken and captured by value, so they outlive the table entry that made them. The
// stack is the one argument supplied later, when the test calls the factory.
template <typename Step, typename... Args>
TMakeStep Make(Args... args)
{
    return [=](const TLayerStack& stack) { return std::make_unique<Step>(stack, args...); };
}

class LayerSteps : public testing::TestWithParam<TStepCase> {};

TEST_P(LayerSteps, RedoUndoRedoKeepTheLayersTheirIdentityAndTheActiveLayer)
{
    const TStepCase& c = GetParam();
    TLayerStack stack(4, 1);
    BuildArt(stack, c.Layers);
    stack.SetActive(c.Active);
    // Taken after SetActive, so Undo has to bring back the active layer as well as the list and
    // the cells.
    const std::string before = Describe(stack);
    const auto layersBefore = Identities(stack);

    const std::unique_ptr<TLayerStep> step = c.Make(stack);
    step->Redo(stack);
    EXPECT_EQ(Describe(stack), c.After);
    const auto layersAfter = Identities(stack);
    EXPECT_GT(step->Bytes(), 0u);

    step->Undo(stack);
    EXPECT_EQ(Describe(stack), before);
    EXPECT_EQ(Identities(stack), layersBefore);

    step->Redo(stack);
    EXPECT_EQ(Describe(stack), c.After);
    // The second Redo must put back the same layer objects as the first. A step that made a new
    // layer each time would pass the text comparison but fail here.
    EXPECT_EQ(Identities(stack), layersAfter);
    for (int col = 1; col <= 4; ++col)
        EXPECT_FALSE(IsTransparent(stack.Composite().At(col, 1)));
    if (stack.Count() == 1 && stack.Layer(0).Visible) {
        EXPECT_EQ(&stack.Composite(), &stack.Layer(0).Cells);
    }
}

// Deleting activates the layer beneath, or the new bottom one if there is none. While two layers
// remain, the new bottom keeps its transparent cells, as in "L1 [x...]"; once one is left they
// turn into the blank, "a.c." becoming "a_c_". Merging keeps the lower layer's name and flags:
// "_y__" merged into a hidden "x___" gives a hidden "xy..", and the composite is plain "abcd".
// Flatten drops the hidden 'x' but keeps the 'y', giving "aycd". A moved layer that was active
// stays active at its new index.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerSteps,
    testing::Values(
        TStepCase{"AddAboveActive", {{"abcd"}, {"x.__"}}, 0, Make<TAddLayerStep>(std::string("Nuovo")),
                  "Sfondo [abcd] *Nuovo [....] L1 [x...] = xbcd"},
        TStepCase{"AddAtTop", {{"abcd"}, {"x.__"}}, 1, Make<TAddLayerStep>(std::string("Nuovo")),
                  "Sfondo [abcd] L1 [x...] *Nuovo [....] = xbcd"},
        TStepCase{"Duplicate", {{"abcd"}, {"x.__"}}, 0, Make<TAddLayerStep>(1, std::string("L1 copia")),
                  "Sfondo [abcd] L1 [x...] *L1 copia [x...] = xbcd"},
        TStepCase{"DeleteMiddle", {{"abcd"}, {"x.__"}, {"_y__"}}, 2, Make<TDeleteLayerStep>(1),
                  "*Sfondo [abcd] L2 [.y..] = aycd"},
        TStepCase{"DeleteBottom", {{"abcd"}, {"x.__"}, {"_y__"}}, 2, Make<TDeleteLayerStep>(0),
                  "*L1 [x...] L2 [.y..] = xy__"},
        TStepCase{"DeleteLeavingOneTurnsTransparentIntoBlank", {{"a.c."}, {"x___"}}, 1, Make<TDeleteLayerStep>(1),
                  "*Sfondo [a_c_] = a_c_"},
        TStepCase{"DeleteBottomLeavingOne", {{"abcd"}, {"x.__"}}, 1, Make<TDeleteLayerStep>(0),
                  "*L1 [x___] = x___"},
        TStepCase{"Rename", {{"abcd"}, {"x___"}}, 1, Make<TRenameLayerStep>(1, std::string("\"a\"\nb\x01")),
                  "Sfondo [abcd] *\"a\"\nb\x01 [x...] = xbcd"},
        TStepCase{"MoveUp", {{"abcd"}, {"x___"}, {"_y__"}}, 1, Make<TMoveLayerStep>(1, 2),
                  "Sfondo [abcd] L2 [.y..] *L1 [x...] = xycd"},
        TStepCase{"MoveToBottom", {{"abcd"}, {"x___"}, {"_y__"}}, 2, Make<TMoveLayerStep>(2, 0),
                  "*L2 [.y..] Sfondo [abcd] L1 [x...] = xbcd"},
        TStepCase{"Hide", {{"abcd"}, {"x___"}}, 1, Make<TLayerFlagStep>(1, ELayerFlag::Visible, false),
                  "Sfondo [abcd] *L1 hidden [x...] = abcd"},
        TStepCase{"Lock", {{"abcd"}, {"x___"}}, 0, Make<TLayerFlagStep>(1, ELayerFlag::Locked, true),
                  "*Sfondo [abcd] L1 locked [x...] = xbcd"},
        TStepCase{"MergeDown", {{"abcd"}, {"x._"}, {"_y_."}}, 2, Make<TMergeDownStep>(2),
                  "Sfondo [abcd] *L1 [xy..] = xycd"},
        TStepCase{"MergeDownKeepsTheLowerFlags", {{"abcd"}, {"x___", false}, {"_y__"}}, 2, Make<TMergeDownStep>(2),
                  "Sfondo [abcd] *L1 hidden [xy..] = abcd"},
        TStepCase{"MergeIntoBottomLeavingOne", {{"a.cd"}, {"_._z"}}, 1, Make<TMergeDownStep>(1),
                  "*Sfondo [a_cz] = a_cz"},
        TStepCase{"Flatten", {{"abcd"}, {"x___", false}, {"_y._"}}, 1, Make<TFlattenStep>(),
                  "*Sfondo [aycd] = aycd"}),
    [](const auto& info) { return std::string(info.param.Name); });

// After the move the order is L1, L2, Sfondo. Sfondo then holds 'c', a transparent cell and two
// opaque blanks, and goes down into L2 ".y..": 'c' wins, 'y' shows through, and the blanks cover
// the rest, giving "cy__". Skipping cells that are not stored would let the lower layer show in
// columns 3 and 4.
TEST(LayerStepTest, MergingAnOpaqueLayerDownShowsItsBlankWhereItStoresNothing)
{
    TLayerStack stack(4, 1);
    BuildArt(stack, {{"cc__"}, {"x.__"}, {"_y__"}});
    stack.Move(0, 2); // the bottom layer on top keeps its opaque blank
    stack.Cells(2).Set(2, 1, TransparentCell);
    const std::string before = Describe(stack);
    TMergeDownStep step(stack, 2);
    step.Redo(stack);
    EXPECT_EQ(Describe(stack), "L1 [x...] *L2 [cy__] = cy__");
    step.Undo(stack);
    EXPECT_EQ(Describe(stack), before);
}

TEST(LayerStepTest, AStepThatTakesALayerOutPutsTheSameObjectBack)
{
    TLayerStack stack(4, 1);
    BuildArt(stack, {{"abcd"}, {"x___"}});
    // The address stays valid while the layer is out of the stack, because the step keeps the
    // layer object alive.
    TPicture* painted = &stack.Cells(1);
    TDeleteLayerStep step(stack, 1);
    step.Redo(stack);
    // The write happens between Redo and Undo, so finding 'q' afterwards shows that the step holds
    // the layer itself and not a copy.
    painted->Set(2, 1, TCell{'q', 1, 1}); // held by the step, not shown
    EXPECT_EQ(ArtOf(stack.Composite(), stack.Blank(), 4), "abcd");
    step.Undo(stack);
    EXPECT_EQ(&stack.Cells(1), painted);
    EXPECT_EQ(ArtOf(stack.Composite(), stack.Blank(), 4), "xqcd");
}

TEST(LayerStepTest, RefusesToDeleteTheOnlyLayer)
{
    TLayerStack stack(4, 1);
    // The refusal comes from the constructor, before any Redo. A try block is used because
    // EXPECT_THROW would check the type but not the message.
    try {
        TDeleteLayerStep step(stack, 0);
        FAIL() << "no refusal";
    } catch (const ELayerRefused& refusal) {
        EXPECT_STREQ(refusal.what(), "Non si può eliminare l'unico livello del disegno.");
    }
    // The bottom layer has none beneath it to merge into.
    EXPECT_THROW(TMergeDownStep(stack, 0), ELayerRefused);
}

TEST(LayerStepTest, RefusesTheSixtyFifthLayer)
{
    TLayerStack stack(4, 1);
    std::vector<std::unique_ptr<TLayerStep>> steps;
    while (stack.CanAdd()) {
        steps.push_back(std::make_unique<TAddLayerStep>(stack, "L"));
        steps.back()->Redo(stack);
    }
    EXPECT_EQ(stack.Count(), TLayerStack::MaxLayers);
    // Both ways of adding are refused at the limit: the empty layer here and the duplicate of
    // layer 3 below.
    EXPECT_THROW(TAddLayerStep(stack, "Troppi"), ELayerRefused);
    try {
        TAddLayerStep step(stack, 3, "Copia");
        FAIL() << "no refusal";
    } catch (const ELayerRefused& refusal) {
        EXPECT_STREQ(refusal.what(), "Un disegno può avere al massimo 64 livelli.");
    }
    // The stack guards the limit itself, but with std::length_error, so a caller that bypasses the
    // steps gets a different exception.
    EXPECT_THROW(stack.Insert(0, stack.NewLayer("x")), std::length_error);
}

TEST(LayerStepTest, UndoingADeleteThatLeftOneLayerGivesBackItsTransparentCellsAndBlank)
{
    TLayerStack stack(4, 1);
    BuildArt(stack, {{"abcd"}, {"x.__"}});
    TMoveLayerStep move(stack, 1, 0); // the transparent layer to the bottom
    move.Redo(stack);
    // Removes the opaque layer, leaving the transparent one alone. It takes on the document's
    // blank, so the step must remember the old blank and the cells it converted.
    TDeleteLayerStep remove(stack, 1);
    remove.Redo(stack);
    EXPECT_EQ(stack.Layer(0).Cells.Blank(), stack.Blank());
    EXPECT_EQ(ArtOf(stack.Layer(0).Cells, stack.Blank(), 4), "x___");
    remove.Undo(stack);
    EXPECT_EQ(stack.Layer(0).Cells.Blank(), TransparentCell);
    EXPECT_EQ(ArtOf(stack.Layer(0).Cells, stack.Blank(), 4), "x...");
}

TEST(LayerStepTest, StepsHoldingALayerCountItsCells)
{
    TLayerStack stack(100, 100);
    TAddLayerStep add(stack, "Sopra");
    add.Redo(stack);
    stack.Cells(1).Fill({1, 1, 100, 100}, TCell{'a', 1, 1});
    TDeleteLayerStep remove(stack, 1);
    remove.Redo(stack);
    // The step now holds the layer and answers for its 10000 cells.
    EXPECT_GE(remove.Bytes(), 100u * 100 * sizeof(TCell));
    remove.Undo(stack);
    // After Undo the cells belong to the stack again; still counting them in the step would charge
    // them twice.
    EXPECT_LT(remove.Bytes(), 1000u);
}

} // namespace
