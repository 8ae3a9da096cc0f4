// Every caption of every window fits the place the layout gives it, measured with the font
// the control draws it in, and no caption runs into another.
#include "app/KadeloWindows.h"
#include "app/PictureLabel.h"
#include "app/TAboutBox.h"
#include "app/TFrmMain.h"
#include "output/TFormExport.h"
#include "output/TFrmNahled.h"
#include "tests/support/StartedProgram.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Where a control's caption is drawn, in its parent's coordinates; empty for a control
// without a caption.
struct Caption
{
    // The measured widget; captionOf sets it before anything else, so only a default-constructed
    // Caption leaves it null.
    QWidget *control = nullptr;
    QString text;
    QRect drawn; // the text, or for a button its indicator and text
    QRect room;  // where the control may draw
};

// Builds one failure line from the object name, the caption, and the drawn and room rects as x,y
// width x height. The two-string arg fills %1 and %2 together, and each later arg replaces the
// lowest marker left, so these calls must stay in the order %3 to %10.
QString describe(const Caption &caption)
{
    return QStringLiteral("%1 \"%2\" drawn %3,%4 %5x%6 in %7,%8 %9x%10")
        .arg(caption.control->objectName(), caption.text)
        .arg(caption.drawn.x())
        .arg(caption.drawn.y())
        .arg(caption.drawn.width())
        .arg(caption.drawn.height())
        .arg(caption.room.x())
        .arg(caption.room.y())
        .arg(caption.room.width())
        .arg(caption.room.height());
}

// The width is the widest line's advance. The height is one line's height plus one line spacing
// for each further line, so three lines with height 13 and spacing 14 give 13 + 2*14 = 41. Empty
// text splits into one empty line, giving width 0 and the height of one line.
QSize textSize(const QFontMetrics &metrics, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, metrics.height() + metrics.lineSpacing() * (int(lines.size()) - 1));
}

// Only QLabel, QRadioButton and PictureLabel are measured; any other widget comes back with empty
// text, which the caller skips. A widget that is a QLabel is taken by the first branch before the
// PictureLabel test is reached.
Caption captionOf(QWidget *control)
{
    Caption caption;
    caption.control = control;
    // Uses the control's own font, so a control whose font differs from its window's is measured
    // as it draws.
    const QFontMetrics metrics(control->font());
    // pos() is in the parent's coordinates; shifting every rect by it lets the captions of one
    // parent be compared with each other.
    const QPoint origin = control->pos();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty())
            return caption;
        caption.text = label->text();
        // contentsRect leaves out the frame and margins; alignedRect places the text block inside
        // it by the label's alignment and direction.
        const QRect room = label->contentsRect();
        const QRect text =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(), textSize(metrics, caption.text), room);
        caption.drawn = text.translated(origin);
        caption.room = room.translated(origin);
    } else if (auto *button = qobject_cast<QRadioButton *>(control)) {
        if (button->text().isEmpty())
            return caption;
        caption.text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QSize text = textSize(metrics, caption.text);
        // Unites a band from the indicator's top-left to the text's right end at the indicator's
        // bottom with the text block centred on the contents. For an indicator from 0,2 to 12,14,
        // contents left 18 and centre y 8, and text 40x13, the text block is 18,2 40x13 and the
        // union runs from 0,2 to 57,14.
        caption.drawn =
            QRect(indicator.topLeft(), QPoint(contents.left() + text.width() - 1, indicator.bottom()))
                .united(QRect(contents.left(), contents.center().y() - text.height() / 2, text.width(), text.height()))
                .translated(origin);
        // The whole button, indicator included, is the room.
        caption.room = button->rect().translated(origin);
    } else if (auto *lettering = dynamic_cast<PictureLabel *>(control)) {
        caption.text = lettering->text();
        // A picture of lettering: its ink must fit, line spacing has no meaning there.
        QSize text = metrics.tightBoundingRect(caption.text).size();
        if (lettering->height() > lettering->width())
            text.transpose(); // reads from bottom to top
        caption.drawn =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, text, lettering->rect()).translated(origin);
        caption.room = lettering->rect().translated(origin);
    }
    return caption;
}

} // namespace

class FormTextFitTest : public QObject
{
    Q_OBJECT

private:
    // Maps a data row's name to its window; any name not listed falls through to FrmNahled.
    QWidget *window(StartedProgram &program, const QString &name)
    {
        if (name == QLatin1String("FrmMain"))
            return program.windows.FrmMain.get();
        if (name == QLatin1String("AboutBox"))
            return program.windows.AboutBox.get();
        if (name == QLatin1String("FormExport"))
            return program.windows.FormExport.get();
        return program.windows.FrmNahled.get();
    }

private Q_SLOTS:
    void fontsHaveTheWidthsOfTheLayoutsFonts()
    {
        StartedProgram program;
        for (QWidget *form :
             std::initializer_list<QWidget *>{program.windows.FrmMain.get(), program.windows.AboutBox.get(),
                                              program.windows.FormExport.get(), program.windows.FrmNahled.get()}) {
            // The font found is the one asked for, not a fallback of other widths.
            QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Liberation Sans"));
            // pixelSize() gives -1 for a font set in points, so this also checks that the size was
            // set in pixels.
            QCOMPARE(form->font().pixelSize(), 11);
        }
        // Arial's widths: the catalogue caption measures what the layout gives it.
        auto *caption = program.main().findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), 61);
    }

    void captionsFitAndDoNotCollide_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"FrmMain", "AboutBox", "FormExport", "FrmNahled"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }

    void captionsFitAndDoNotCollide()
    {
        QFETCH(QString, form);
        StartedProgram program;
        QWidget *root = window(program, form);
        // The root plus every descendant drawn in the root's own window; widgets under another
        // top-level window are checked in that window's row.
        QList<QWidget *> parents{root};
        for (QWidget *child : root->findChildren<QWidget *>())
            if (child->window() == root) // each dialog has its own row
                parents.append(child);
        int measured = 0;
        QStringList problems;
        for (QWidget *parent : parents) {
            QList<Caption> siblings;
            // Direct children only, so the compared siblings share one coordinate system; nested
            // widgets are checked when their own parent comes up in the list.
            for (QWidget *control : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const Caption caption = captionOf(control);
                if (caption.text.isEmpty())
                    continue;
                ++measured;
                // The whole drawn rect must lie inside the room; a rect that ends on the room's
                // edge still counts as inside.
                if (!caption.room.contains(caption.drawn))
                    problems.append(describe(caption) + QStringLiteral(": does not fit"));
                // Each caption is checked only against those before it, so each pair of n siblings
                // is tested once, n(n-1)/2 tests in all.
                for (const Caption &other : siblings) {
                    if (caption.drawn.intersects(other.drawn))
                        problems.append(describe(caption) + QStringLiteral(" runs into ") + describe(other));
                }
                siblings.append(caption);
            }
        }
        // Without this check, a window whose captions were all skipped would pass with nothing
        // checked.
        QVERIFY(measured > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(FormTextFitTest)
#include "FormTextFitTest.moc"
