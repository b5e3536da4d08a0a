// The painted buttons: even spreading of a caption, the gradient, keys and
// clicks with the dialog's result, the name as first caption, the greyed
// image, and the sinking panel button.
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/PnlBtn.h"
#include "foundation/controls/qzButton.h"
#include "foundation/controls/qzButton500.h"

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// Spare width is shared over the gaps, and pixels that do not divide evenly go to the first ones.
// Four widths of 10 in 60 leave 20 for 3 gaps, so 7, 7 and 6: 2, 19, 36, 52. In 35 they are 5
// short, so the gaps become -2, -2 and -1: 2, 10, 18, 27.
TEST(QzButton, EvenPositionsFillTheWidth)
{
    struct Case {
        std::vector<int> widths;
        int left, width;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Wider than the text: spare pixels go to the first gaps.
        {{10, 10, 10, 10}, 2, 60, {2, 19, 36, 52}},
        // Exactly as wide: side by side.
        {{10, 10, 10, 10}, 2, 40, {2, 12, 22, 32}},
        // Narrower: even overlap, the spare pixels taken from the first gaps.
        {{10, 10, 10, 10}, 2, 35, {2, 10, 18, 27}},
        {{12}, 5, 50, {5}},
        {{}, 0, 10, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> xs = funcEvenPositions(c.widths, c.left, c.width);
        EXPECT_EQ(xs, c.expected) << c.width;
        // Only two or more characters reach the right edge. A single one stays at the left: width
        // 12 at 5 ends at 17, not at 55.
        if (!xs.empty() && c.widths.size() > 1)
            EXPECT_EQ(xs.back() + c.widths.back(), c.left + c.width);
    }
}

// Columns holding ink darker than the plain white face.
std::pair<int, int> inkColumns(const QImage& img)
{
    // Both stay -1 for an image without ink, a number no column has.
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) {
            // Pixels lighter than mid grey, such as the soft edge of a smoothed glyph, do not
            // count as ink, so the tests compare with a tolerance.
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST(QzButton, EvenCaptionTouchesBothMarginsAndASingleCharacterIsCentred)
{
    TqzButton button;
    button.resize(200, 30);
    // A plain white, flat and frameless face leaves the caption as the only ink that inkColumns
    // can find.
    button.SetGradation(false);
    button.SetColor(Qt::white);
    button.SetButtonStyle(bsFlatNoFrame);
    button.SetHasFocus(false);
    button.CaptionA().SetAlignment(qtaEven);
    button.CaptionA().SetLeft(10);
    button.CaptionA().SetRight(20);
    button.SetCaption("IIII");
    const auto [first, last] = inkColumns(button.grab().toImage());
    // "I" has ink in its middle; its cell starts at Left + 2 and the last
    // ends at Width - Right - 2.
    const int w = button.fontMetrics().horizontalAdvance(u'I');
    // With w = 4 the first ink is expected at 14 and the last at 176, each within 3 pixels.
    EXPECT_NEAR(first, 12 + w / 2, w / 2 + 1);
    EXPECT_NEAR(last, 200 - 22 - w / 2, w / 2 + 1);

    button.SetCaption("I");
    const auto [one, oneLast] = inkColumns(button.grab().toImage());
    // A single character is centred on the whole button, not between its margins: the middle of
    // 10..180 would be 95, outside the tolerance of 2.
    EXPECT_NEAR((one + oneLast) / 2.0, 100, 2);
}

// The division cuts toward zero. At row 10 red is 255 - 2550 / 20 = 255 - 127 = 128; rounding the
// result down would give 127 and fail.
TEST(QzButton, GradientRunsFromBeginToEndColour)
{
    TqzButton500 button;
    // A height of 21 gives rows 0 to 20, so the last row carries the exact end colour and the
    // divisor is 20.
    button.resize(40, 21);
    button.SetButtonStyle(bsFlatNoFrame);
    button.SetGradBeginColor(QColor(0xFF, 0xFF, 0xFF));
    button.SetGradEndColor(QColor(0x00, 0x40, 0xC0));
    const QImage img = button.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(3, 0)), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(QColor(img.pixel(3, 20)), QColor(0x00, 0x40, 0xC0));
    // Row 10 of 0..20: begin + 10 * (end - begin) div 20.
    EXPECT_EQ(QColor(img.pixel(3, 10)), QColor(0xFF - 127, 0xFF - 95, 0xFF - 31));
}

// Shown and active dialog with a check box, an ok and a cancel button, counting the clicks of each
// button. The three widgets are children of the dialog, which deletes them, so the raw pointers
// live as long as this struct. The handlers capture this, so the object has to stay where it was
// built.
struct Dialog {
    Dialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        box = new TKeyCheckBox(&dialog);
        ok = new TqzButton(&dialog);
        cancel = new TqzButton(&dialog);
        layout->addWidget(box);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // The results differ from each other and from 0, which QDialog sets when it is rejected,
        // so a test can tell which button closed it.
        ok->ModalResult = 1;
        cancel->ModalResult = 2;
        cancel->Cancel = true;
        ok->OnClick = [this](QObject*) { ++okClicks; };
        cancel->OnClick = [this](QObject*) { ++cancelClicks; };
        dialog.show();
        dialog.activateWindow();
        // Focus and key handling depend on an active window. A fatal assertion cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QDialog dialog;
    TKeyCheckBox* box;
    TqzButton* ok;
    TqzButton* cancel;
    int okClicks = 0, cancelClicks = 0;
};

TEST(QzButton, EnterClicksTheFocusedButtonAndGivesTheDialogItsResult)
{
    Dialog d;
    d.ok->setFocus();
    QTest::keyClick(d.ok, Qt::Key_Return);
    EXPECT_EQ(d.okClicks, 1);
    EXPECT_EQ(d.dialog.result(), 1);
    EXPECT_FALSE(d.dialog.isVisible());
}

// Shift keeps the click but drops the closing: OnClick runs once and ModalResult is not handed to
// the dialog.
TEST(QzButton, ShiftEnterClicksWithoutTheDialogsResult)
{
    Dialog d;
    d.ok->setFocus();
    QTest::keyClick(d.ok, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(d.okClicks, 1);
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(QzButton, EscClicksOnlyTheCancelButton)
{
    Dialog d;
    d.box->KeyStyles = {};
    d.box->setFocus();
    // The key goes to the check box, not to the button, so the click has to find its way to the
    // button marked Cancel.
    QTest::keyClick(d.box, Qt::Key_Escape);
    EXPECT_EQ(d.cancelClicks, 1);
    EXPECT_EQ(d.okClicks, 0);
    // QDialog's own handling of Esc would leave 0 here; 2 proves that the result came from the
    // cancel button.
    EXPECT_EQ(d.dialog.result(), 2);
}

TEST(QzButton, MouseClickAndPassivePanel)
{
    Dialog d;
    QTest::mouseClick(d.ok, Qt::LeftButton);
    EXPECT_EQ(d.okClicks, 1);
    EXPECT_FALSE(d.ok->Pressed());

    TqzButton panel;
    // Without HasFocus the button takes focus neither by Tab nor by a click.
    panel.SetHasFocus(false);
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

TEST(QzButton, ShowsItsNameUntilACaptionIsSet)
{
    QWidget form;
    auto* named = new TqzButton(&form);
    named->setObjectName("btnSave");
    auto* captioned = new TqzButton(&form);
    captioned->setObjectName("btnOther");
    captioned->SetCaption("保存");
    auto* variant = new TqzButton500(&form);
    variant->setObjectName("qzb500");
    // The names are set after construction, so the constructors could not have read them; the
    // checks wait until the form is shown.
    form.show();
    EXPECT_EQ(named->Caption(), "btnSave");
    EXPECT_EQ(named->CaptionA().Caption(), "btnSave");
    EXPECT_EQ(captioned->CaptionA().Caption(), "保存");
    EXPECT_EQ(variant->CaptionA().Caption(), "qzb500");
}

TEST(QzButton, RoundedButtonKeepsItsShapeWhenResized)
{
    TqzButton button;
    button.SetButtonStyle(bsRoundRect);
    // A hidden widget gets its resize event only when it is shown. Showing it first makes the next
    // resize reach the button at once.
    button.show();
    button.resize(120, 40);
    EXPECT_FALSE(button.mask().isEmpty());
    // A mask left at the earlier size would cut off the part of the button that was added.
    EXPECT_GE(button.mask().boundingRect().width(), 120);
    EXPECT_GE(button.mask().boundingRect().height(), 40);
    // The corner pixel lies outside the rounded shape.
    EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));
    // An empty mask means no clipping, so leaving the rounded style must give the corners back.
    button.SetButtonStyle(bsFlat);
    EXPECT_TRUE(button.mask().isEmpty());
}

// The expected greys fit half the mean of the three channels plus 120: (30, 60, 90) has mean 60
// and gives 30 + 120 = 150, white gives 127 + 120 = 247, and pure red 85 / 2 = 42 + 120 = 162.
TEST(QzButton500, GreyImageOfADisabledButton)
{
    struct Case {
        QRgb in;
        int grey;
    };
    for (const Case c : {Case{qRgb(0, 0, 0), 120}, Case{qRgb(255, 255, 255), 247}, Case{qRgb(30, 60, 90), 150}}) {
        const QRgb out = funcGreyPixel(c.in);
        EXPECT_EQ(qRed(out), c.grey);
        EXPECT_EQ(qGreen(out), c.grey);
        EXPECT_EQ(qBlue(out), c.grey);
    }

    // A passive disabled panel greys its image only with DisableImage.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    for (const bool disable : {false, true}) {
        TqzButton500 button;
        button.resize(30, 30);
        button.SetHasFocus(false);
        button.DisableImage = disable;
        button.Image().SetPicture(red);
        // Centred in 30 pixels, the 8 pixel image covers columns 11 to 18, so the sample at 15
        // hits it.
        button.Image().SetHorzCenter(true);
        button.setEnabled(false);
        const QImage img = button.grab().toImage();
        const QColor centre(img.pixel(15, 15));
        if (disable)
            EXPECT_EQ(centre, QColor(162, 162, 162));
        else
            EXPECT_EQ(centre, QColor(255, 0, 0));
    }
}

TEST(PnlBtn, BevelSinksWhileTheLeftButtonIsHeld)
{
    TPnlBtn button;
    button.SetCaption("給与");
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    button.show();
    EXPECT_FALSE(button.Lowered());
    // Press and release are sent separately, because the sunken state exists only between them.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Lowered());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_FALSE(button.Lowered());
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(&button, Qt::RightButton);
    EXPECT_FALSE(button.Lowered());
}

}  // namespace
