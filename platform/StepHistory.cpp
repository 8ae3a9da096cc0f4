#include "platform/StepHistory.h"

#include <QSet>

QList<QImage> HistoryStep::pictures() const
{
    QList<QImage> all = ownPictures();
    for (int i = 0; i < childCount(); ++i)
        if (const auto *part = dynamic_cast<const HistoryStep *>(child(i)))
            all += part->pictures();
    return all;
}

StepHistory::StepHistory(qint64 budget, QObject *parent) : QObject(parent), m_budget(budget) {}

StepHistory::~StepHistory() = default;

void StepHistory::push(std::unique_ptr<HistoryStep> step)
{
    if (!step)
        return;
    while (m_steps.size() > m_done) {
        release(*m_steps.back());
        m_steps.pop_back();
    }
    hold(*step);
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    // The newest step stays even when it alone is over the budget: it is the one just done.
    while (m_bytes > m_budget && m_steps.size() > 1)
        dropOldest();
    Q_EMIT changed();
}

namespace {

// The step's pictures, each shared one once.
QList<QImage> distinctPictures(const HistoryStep &step)
{
    QList<QImage> distinct;
    QSet<qint64> seen;
    for (const QImage &picture : step.pictures())
        if (!picture.isNull() && !seen.contains(picture.cacheKey())) {
            seen.insert(picture.cacheKey());
            distinct.append(picture);
        }
    return distinct;
}

} // namespace

void StepHistory::hold(const HistoryStep &step)
{
    for (const QImage &picture : distinctPictures(step)) {
        Held &held = m_held[picture.cacheKey()];
        if (held.steps++ == 0) {
            held.bytes = picture.sizeInBytes();
            m_bytes += held.bytes;
        }
    }
}

void StepHistory::release(const HistoryStep &step)
{
    for (const QImage &picture : distinctPictures(step)) {
        const auto held = m_held.find(picture.cacheKey());
        if (held == m_held.end())
            continue;
        if (--held->second.steps == 0) {
            m_bytes -= held->second.bytes;
            m_held.erase(held);
        }
    }
}

void StepHistory::dropOldest()
{
    release(*m_steps.front());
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
