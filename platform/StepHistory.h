#pragma once

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <deque>
#include <memory>

// One step of the history: Qt's undo command (redo() applies it, undo() takes it back),
// telling how many bytes of pictures it keeps alive.
class HistoryStep : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;
    virtual qint64 bytes() const = 0;
};

// The undo and redo history of the look. Unlike QUndoStack, it is bounded by the bytes its
// steps hold, not by their count: when a new step takes it over the budget, the oldest steps
// go first. A step is pushed after it was done, so pushing does not apply it again. A new
// step drops everything that could be redone.
class StepHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultBudget = qint64(256) << 20;

    explicit StepHistory(qint64 budget = DefaultBudget, QObject *parent = nullptr);
    ~StepHistory() override;

    void push(std::unique_ptr<HistoryStep> step);
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();

    // Steps kept, and the bytes they hold.
    int count() const { return int(m_steps.size()); }
    qint64 bytes() const { return m_bytes; }

Q_SIGNALS:
    void changed();

private:
    void dropOldest();

    std::deque<std::unique_ptr<HistoryStep>> m_steps;
    size_t m_done = 0; // steps [0, m_done) can be undone, the rest redone
    qint64 m_bytes = 0;
    qint64 m_budget;
};
