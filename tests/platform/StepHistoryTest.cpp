#include "platform/StepHistory.h"

#include <gtest/gtest.h>

namespace {

// A step that sets a value: undo puts the old one back. It claims `bytes` of pictures.
class SetValue : public HistoryStep
{
public:
    SetValue(int &value, int to, qint64 bytes, const QString &text)
        : m_value(value), m_from(value), m_to(to), m_bytes(bytes)
    {
        setText(text);
        value = to; // done before it is pushed
    }
    void undo() override { m_value = m_from; }
    void redo() override { m_value = m_to; }
    qint64 bytes() const override { return m_bytes; }

private:
    int &m_value;
    int m_from;
    int m_to;
    qint64 m_bytes;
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
    history.push(std::make_unique<SetValue>(value, 1, 10, QStringLiteral("jedna")));
    history.push(std::make_unique<SetValue>(value, 2, 10, QStringLiteral("dva")));
    history.undo();
    history.push(std::make_unique<SetValue>(value, 5, 10, QStringLiteral("pět")));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.bytes(), 20);
    history.undo();
    EXPECT_EQ(value, 1);
}

TEST(StepHistory, TheOldestStepsGoWhenThePicturesExceedTheBudget)
{
    int value = 0;
    StepHistory history(100);
    for (int i = 1; i <= 10; ++i)
        history.push(std::make_unique<SetValue>(value, i, 30, QString::number(i)));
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

} // namespace
