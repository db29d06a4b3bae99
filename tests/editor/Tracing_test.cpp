// An image traced over: shown see-through over the cells, kept by each
// document, never saved or exported.
#include "DocumentsFixture.h"

#include "Picture.h"
#include "StringGrid.h"
#include "TracingPanel.h"
#include "WindowParts.h"
#include "view/TracingPart.h"
#include "document/Document.h"

#include <QImage>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTabBar>

namespace {

using TButton = TDialogs::TMsgButton;

// Loads an image the way a user does, through the menu and the open dialog, and reads colours from
// the painted grid, so the tests judge what is shown as well as what is stored.
class Tracing : public TDocumentsFixture {
protected:
    // A red image, 40 x 20 pixels.
    QString RedImage()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString name = Path("rosso.png");
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // QString.
        EXPECT_TRUE(image.save(name));
        return name;
    }
    void ChooseImage(const QString& name)
    {
        // The dialog's answer is set before the action is triggered, because it is used while the
        // action runs.
        FDialogs.OpenAnswers = {name};
        ActionOf(Form(), "ImmagineRiferimento1")->trigger();
    }
    // The grid's colour in the middle of a document cell.
    QColor Shown(int col, int row)
    {
        const QImage image = Form().StringGrid1->viewport()->grab().toImage();
        return image.pixelColor(Form().StringGrid1->CellRect(col, row).center());
    }
};

TEST_F(Tracing, ShowsTheImageSeeThroughOverTheCells)
{
    SetDocSize(10, 5);
    const QColor before = Shown(2, 2);
    ChooseImage(RedImage());
    ASSERT_FALSE(Form().StringGrid1->Tracing().Image.isNull());
    EXPECT_TRUE(ActionOf(Form(), "MostraRiferimento1")->isChecked());
    const QColor traced = Shown(2, 2);
    EXPECT_NE(traced, before);
    // Half strong red over white, for example, gives about (255, 128, 128): 255 is more than 128 +
    // 60, and 128 is above 60.
    EXPECT_GT(traced.red(), traced.green() + 60); // red shows through, half strong
    EXPECT_GT(traced.green(), 60);

    // The key hides it, and shows it again.
    ActionOf(Form(), "MostraRiferimento1")->trigger();
    EXPECT_EQ(Shown(2, 2), before);
    ActionOf(Form(), "MostraRiferimento1")->trigger();
    EXPECT_EQ(Shown(2, 2), traced);
}

TEST_F(Tracing, ThePanelSetsOpacityScaleAndOffset)
{
    SetDocSize(10, 5);
    ChooseImage(RedImage());
    TTracingPanel* panel = Form().findChild<TTracingPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->TBOpacita->setValue(100);
    EXPECT_EQ(Shown(2, 2), QColor(Qt::red));
    // Half the picture's width, moved two columns on: the first columns are clear.
    panel->SEScala->setValue(50);
    panel->SEX->setValue(2);
    EXPECT_NE(Shown(1, 1), QColor(Qt::red));
    EXPECT_EQ(Shown(3, 1), QColor(Qt::red));
    EXPECT_NE(Shown(8, 1), QColor(Qt::red));
    // The panel works in percent and the document in fractions, so 50 is kept as 0.5.
    EXPECT_DOUBLE_EQ(Form().Document().Tracing.Scale, 0.5);
    EXPECT_DOUBLE_EQ(Form().Document().Tracing.OffsetX, 2.0);
}

TEST_F(Tracing, IsNeverSavedNorExported)
{
    SetDocSize(4, 2);
    Put(1, 1, "A", 0x41);
    // Taken before the image is chosen, to compare with the same picture while the image is shown.
    const QImage plain = Form().StringGrid1->PictureImage();
    ChooseImage(RedImage());
    EXPECT_EQ(Form().StringGrid1->PictureImage(), plain);
    FDialogs.SaveAnswers = {Path("out.txt")};
    FDialogs.MessageAnswers = {TButton::No}; // not a project: the text only
    Form().Salvaconnome1->trigger();
    EXPECT_EQ(FileBytes(Path("out.txt")).find("rosso"), std::string::npos);
    // With the image gone the cells are still the same, so the second file must match the first
    // byte for byte.
    PartOf<TTracingPart>(Form()).RemoveTracingImage();
    FDialogs.SaveAnswers = {Path("plain.txt")};
    Form().Salvaconnome1->trigger();
    EXPECT_EQ(FileBytes(Path("out.txt")), FileBytes(Path("plain.txt")));
}

TEST_F(Tracing, EachDocumentHasAnImageOfItsOwn)
{
    ChooseImage(RedImage());
    Form().NewDocumentTab();
    EXPECT_TRUE(Form().StringGrid1->Tracing().Image.isNull());
    EXPECT_FALSE(ActionOf(Form(), "MostraRiferimento1")->isEnabled());
    // Back to the first document, whose image and path must have outlasted the switch of tabs.
    Form().TabBar->setCurrentIndex(0);
    EXPECT_FALSE(Form().StringGrid1->Tracing().Image.isNull());
    EXPECT_EQ(Form().Document().TracingPath, Path("rosso.png"));
}

TEST_F(Tracing, AFileThatIsNoImageIsToldAndTheImageStays)
{
    ChooseImage(RedImage());
    // The name ends in .png but the content is text, so it is the reading that fails and not the
    // choice of file.
    WriteFile(Path("finto.png"), "not an image");
    FDialogs.MessageAnswers = {TButton::Ok};
    FDialogs.OpenAnswers = {Path("finto.png")};
    TTracingPanel* panel = Form().findChild<TTracingPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->BTScegli->click();
    ASSERT_EQ(Failures().size(), 1);
    EXPECT_TRUE(Failures()[0].contains("finto.png"));
    EXPECT_EQ(Form().Document().TracingPath, Path("rosso.png"));
    EXPECT_FALSE(Form().StringGrid1->Tracing().Image.isNull());
}

} // namespace
