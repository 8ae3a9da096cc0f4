#include "platform/StepHistory.h"

StepHistory::StepHistory(qint64 budget, QObject *parent) : QObject(parent), m_budget(budget) {}

StepHistory::~StepHistory() = default;

void StepHistory::push(std::unique_ptr<HistoryStep> step)
{
    while (m_steps.size() > m_done) {
        m_bytes -= m_steps.back()->bytes();
        m_steps.pop_back();
    }
    m_bytes += step->bytes();
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    // The newest step stays even when it alone is over the budget: it is the one just done.
    while (m_bytes > m_budget && m_steps.size() > 1)
        dropOldest();
    Q_EMIT changed();
}

void StepHistory::dropOldest()
{
    m_bytes -= m_steps.front()->bytes();
    m_steps.pop_front();
    --m_done;
}

QString StepHistory::undoText() const
{
    return canUndo() ? m_steps.at(m_done - 1)->text() : QString();
}

QString StepHistory::redoText() const
{
    return canRedo() ? m_steps.at(m_done)->text() : QString();
}

void StepHistory::undo()
{
    if (!canUndo())
        return;
    m_steps.at(--m_done)->undo();
    Q_EMIT changed();
}

void StepHistory::redo()
{
    if (!canRedo())
        return;
    m_steps.at(m_done++)->redo();
    Q_EMIT changed();
}
