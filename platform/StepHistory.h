#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <deque>
#include <memory>
#include <unordered_map>

// One step of the history: Qt's undo command (redo() applies it, undo() takes it back),
// telling which pictures it keeps alive. A step made of parts (child commands) keeps the
// pictures of its parts too.
class HistoryStep : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;

    // The pictures this step and its parts hold.
    QList<QImage> pictures() const;

protected:
    // The pictures this step holds itself.
    virtual QList<QImage> ownPictures() const { return {}; }
};

// The undo and redo history of the look. Unlike QUndoStack, it is bounded by the memory of
// the pictures its steps hold, not by their count: when a new step takes it over the budget,
// the oldest steps go first. A picture that several steps share (QImage shares its pixels)
// counts once. A step is pushed after it was done, so pushing does not apply it again. A new
// step drops everything that could be redone.
class StepHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultBudget = qint64(256) << 20;

    explicit StepHistory(qint64 budget = DefaultBudget, QObject *parent = nullptr);
    ~StepHistory() override;

    // Pushes a step already done; nothing is pushed for a null step.
    void push(std::unique_ptr<HistoryStep> step);
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();

    // Steps kept, and the bytes of the distinct pictures they hold.
    int count() const { return int(m_steps.size()); }
    qint64 bytes() const { return m_bytes; }

Q_SIGNALS:
    void changed();

private:
    struct Held
    {
        qint64 bytes = 0;
        int steps = 0;
    };

    void hold(const HistoryStep &step);
    void release(const HistoryStep &step);
    void dropOldest();

    std::deque<std::unique_ptr<HistoryStep>> m_steps;
    size_t m_done = 0;                       // steps [0, m_done) can be undone, the rest redone
    std::unordered_map<qint64, Held> m_held; // by QImage::cacheKey()
    qint64 m_bytes = 0;
    qint64 m_budget;
};
