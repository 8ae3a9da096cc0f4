/*
 * Holds the current look and turns changes to it into history steps, and tells views through
 * changed() whenever a new look differs from the old one. Commands, edits and gestures all end in
 * push, which records the look before and the current look as one LookChange, but only when the
 * two differ. Undoing or redoing such a step calls restoreParts. It copies into the current look
 * only the parts where the step's two looks differ, so later changes to other parts survive.
 */
#include "platform/LookOwner.h"

#include <utility>

namespace {

// A command's change of the look: undo and redo go through the owner, never a window.
class LookChange : public HistoryStep
{
public:
    LookChange(const QString &text, Look before, Look after, LookOwner &owner)
        : HistoryStep(text), m_before(std::move(before)), m_after(std::move(after)), m_owner(owner)
    {}

    void undo() override { m_owner.restoreParts(m_before, m_after); }
    void redo() override { m_owner.restoreParts(m_after, m_before); }

protected:
    QList<QImage> ownPictures() const override { return lookPictures(m_before) + lookPictures(m_after); }

private:
    Look m_before;
    Look m_after;
    LookOwner &m_owner;
};

// The part `member` of `next` becomes as `wanted` has it, when `wanted` and `other` differ there.
template <typename Part> void takePart(Look &next, const Look &wanted, const Look &other, Part Look::*member)
{
    if (!(wanted.*member == other.*member))
        next.*member = wanted.*member;
}

} // namespace

LookOwner::LookOwner(Look start, QObject *parent) : QObject(parent), m_look(std::move(start)) {}

LookOwner::~LookOwner() = default;

void LookOwner::show(Look look)
{
    const Look before = std::exchange(m_look, std::move(look));
    if (!(before == m_look))
        Q_EMIT changed(before);
}

void LookOwner::edit(const std::function<void(Look &)> &edit)
{
    Look next = m_look;
    edit(next);
    show(std::move(next));
}

void LookOwner::runAsStep(const QString &text, const std::function<void()> &command)
{
    Look before = m_look;
    try {
        command();
    } catch (...) {
        // The step is pushed before rethrowing, so whatever the command changed before it failed
        // can still be undone.
        push(text, std::move(before));
        throw;
    }
    push(text, std::move(before));
}

void LookOwner::change(const QString &text, const std::function<void(Look &)> &edit)
{
    runAsStep(text, [&] { this->edit(edit); });
}

void LookOwner::startGesture(GestureName name)
{
    // A second start while a gesture is under way keeps the first gesture's look and name.
    if (!m_gesture)
        m_gesture = Gesture{m_look, std::move(name)};
}

void LookOwner::finishGesture()
{
    if (!m_gesture)
        return;
    Gesture gesture = std::move(*m_gesture);
    // The gesture is cleared before naming and pushing, so it has ended even if either of them
    // throws.
    m_gesture.reset();
    push(gesture.name(gesture.before, m_look), std::move(gesture.before));
}

void LookOwner::push(const QString &text, Look before)
{
    if (before == m_look)
        return;
    m_history.push(std::make_unique<LookChange>(text, std::move(before), m_look, *this));
}

void LookOwner::restoreParts(const Look &wanted, const Look &other)
{
    Look next = m_look;
    takePart(next, wanted, other, &Look::photo);
    takePart(next, wanted, other, &Look::hairstyle);
    takePart(next, wanted, other, &Look::placement);
    takePart(next, wanted, other, &Look::choice);
    show(std::move(next));
}
