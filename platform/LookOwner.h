#pragma once

#include "platform/Look.h"
#include "platform/StepHistory.h"

#include <QObject>
#include <functional>
#include <optional>

// The one owner of the current look and of its history. Commands change the look here;
// the views are told through changed() and never asked back. Every step of the history
// holds the look before and after its command, and undo or redo puts back the parts of the
// look (photo, hairstyle, placement, choice) that the step changed, and no other.
class LookOwner : public QObject
{
    Q_OBJECT

public:
    explicit LookOwner(Look start = {}, QObject *parent = nullptr);
    ~LookOwner() override;

    const Look &look() const { return m_look; }
    StepHistory &history() { return m_history; }
    const StepHistory &history() const { return m_history; }

    // The look becomes `look`, with no step of its own (the start, a drag under way).
    void show(Look look);
    // Changes the look through `edit`, with no step of its own.
    void edit(const std::function<void(Look &)> &edit);

    // Runs `command` and keeps what it changed of the look as one step named `text`; a
    // command that changes nothing adds no step. What a failing command changed before it
    // failed is a step too, so it can be undone.
    void runAsStep(const QString &text, const std::function<void()> &command);
    // The same for an edit of the look: an edit that fails changes nothing.
    void change(const QString &text, const std::function<void(Look &)> &edit);

    // A gesture (a mouse drag, a pick in the colour box) is one step from its press to its
    // release, named by `name` from the looks before and after. A gesture already under way
    // goes on.
    using GestureName = std::function<QString(const Look &before, const Look &after)>;
    void startGesture(GestureName name);
    bool gestureUnderWay() const { return m_gesture.has_value(); }
    void finishGesture();

    // What undo and redo do: the parts that differ between `wanted` and `other` become as
    // `wanted` has them.
    void restoreParts(const Look &wanted, const Look &other);

Q_SIGNALS:
    // The look changed from `before` to look().
    void changed(const Look &before);

private:
    struct Gesture
    {
        Look before;
        GestureName name;
    };

    void push(const QString &text, Look before);

    Look m_look;
    StepHistory m_history;
    std::optional<Gesture> m_gesture;
};
