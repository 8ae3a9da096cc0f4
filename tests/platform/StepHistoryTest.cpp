#include "platform/StepHistory.h"

#include <gtest/gtest.h>

namespace {

// A picture of exactly `bytes` bytes (a multiple of 4).
QImage pictureOf(qint64 bytes)
{
    QImage picture(int(bytes), 1, QImage::Format_Grayscale8);
    picture.fill(0);
    return picture;
}

// A step that sets a value: undo puts the old one back. It keeps a picture alive.
class SetValue : public HistoryStep
{
public:
    SetValue(int &value, int to, const QImage &picture, const QString &text, QUndoCommand *parent = nullptr)
        : HistoryStep(parent), m_value(value), m_from(value), m_to(to), m_picture(picture)
    {
        setText(text);
        value = to; // done before it is pushed
    }
    SetValue(int &value, int to, qint64 bytes, const QString &text, QUndoCommand *parent = nullptr)
        : SetValue(value, to, pictureOf(bytes), text, parent)
    {}
    void undo() override { m_value = m_from; }
    void redo() override { m_value = m_to; }

protected:
    QList<QImage> ownPictures() const override { return {m_picture}; }

private:
    int &m_value;
    int m_from;
    int m_to;
    QImage m_picture;
};

TEST(StepHistory, UndoesAndRedoesInOrderAndNamesTheSteps)
{
    int value = 0;
    StepHistory history;
    EXPECT_FALSE(history.canUndo());
    history.push(std::make_unique<SetValue>(value, 1, 10, QStringLiteral("jedna")));
    history.push(std::make_unique<SetValue>(value, 2, 10, QStringLiteral("dva")));
    EXPECT_EQ(history.undoText(), QStringLiteral("dva"));

    history.undo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(history.redoText(), QStringLiteral("dva"));
    history.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(history.canUndo());
    history.undo(); // nothing left: nothing happens
    EXPECT_EQ(value, 0);

    history.redo();
    history.redo();
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(history.canRedo());
}

TEST(StepHistory, ANewStepAfterUndoDropsTheRedoBranch)
{
    int value = 0;
    StepHistory history;
    history.push(std::make_unique<SetValue>(value, 1, 12, QStringLiteral("jedna")));
    history.push(std::make_unique<SetValue>(value, 2, 12, QStringLiteral("dva")));
    history.undo();
    history.push(std::make_unique<SetValue>(value, 5, 12, QStringLiteral("pět")));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.bytes(), 24);
    history.undo();
    EXPECT_EQ(value, 1);
}

TEST(StepHistory, TheOldestStepsGoWhenThePicturesExceedTheBudget)
{
    int value = 0;
    StepHistory history(100);
    for (int i = 1; i <= 10; ++i)
        history.push(std::make_unique<SetValue>(value, i, 32, QString::number(i)));
    EXPECT_LE(history.bytes(), 100);
    EXPECT_EQ(history.count(), 3);
    while (history.canUndo())
        history.undo();
    EXPECT_EQ(value, 7); // steps 8, 9 and 10 are kept

    // A single step over the budget is still kept: it is the one just done.
    history.push(std::make_unique<SetValue>(value, 99, 500, QStringLiteral("velký")));
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(history.canUndo());
}

TEST(StepHistory, APictureSharedBySeveralStepsCountsOnceAndUntilTheLastOfThemGoes)
{
    int value = 0;
    StepHistory history(1000);
    const QImage shared = pictureOf(400);
    history.push(std::make_unique<SetValue>(value, 1, shared, QStringLiteral("jedna")));
    history.push(std::make_unique<SetValue>(value, 2, shared, QStringLiteral("dva")));
    history.push(std::make_unique<SetValue>(value, 3, QImage(shared), QStringLiteral("tři")));
    EXPECT_EQ(history.bytes(), 400);

    // Two new pictures of 400 bytes: the oldest steps go until the rest fit, and the shared
    // picture stops counting only when no kept step holds it.
    history.push(std::make_unique<SetValue>(value, 4, 400, QStringLiteral("čtyři")));
    EXPECT_EQ(history.bytes(), 800);
    history.push(std::make_unique<SetValue>(value, 5, 400, QStringLiteral("pět")));
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.bytes(), 800);

    // A step made of parts holds the parts' pictures.
    auto whole = std::make_unique<SetValue>(value, 6, 100, QStringLiteral("celek"));
    new SetValue(value, 7, 200, QStringLiteral("část"), whole.get());
    history.push(std::move(whole));
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.bytes(), 700);
}

} // namespace
