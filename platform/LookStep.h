#pragma once

#include "platform/StepHistory.h"

#include <functional>
#include <memory>
#include <utility>

// A step that takes one part of the look from the state before a command to the state after
// it: undo puts the state before back, redo the state after. A Look is a value with
// operator== and a function lookPictures(const Look &) found beside it, listing the pictures
// it keeps.
template <typename Look> class LookStep : public HistoryStep
{
public:
    using Restore = std::function<void(const Look &)>;

    LookStep(const QString &text, Look before, Look after, Restore restore, QUndoCommand *parent = nullptr)
        : HistoryStep(text, parent), m_before(std::move(before)), m_after(std::move(after)),
          m_restore(std::move(restore))
    {}

    const Look &before() const { return m_before; }
    const Look &after() const { return m_after; }

    // Parts (child steps) first, in Qt's order, then this step's own state.
    void undo() override
    {
        QUndoCommand::undo();
        m_restore(m_before);
    }
    void redo() override
    {
        QUndoCommand::redo();
        m_restore(m_after);
    }

protected:
    QList<QImage> ownPictures() const override { return lookPictures(m_before) + lookPictures(m_after); }

private:
    Look m_before;
    Look m_after;
    Restore m_restore;
};

// The step from `before` to `after`, or nothing when the command changed nothing.
template <typename Step, typename Look>
std::unique_ptr<Step> stepBetween(const QString &text, Look before, Look after, typename Step::Restore restore)
{
    if (before == after)
        return nullptr;
    return std::make_unique<Step>(text, std::move(before), std::move(after), std::move(restore));
}
