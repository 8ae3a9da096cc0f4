#pragma once

#include "album/AlbumStore.h"

#include <QImage>
#include <QString>
#include <functional>

class UserDialogs;

// The album as the user browses it: the stored snapshots, the cursor on the one shown, the
// texts of the counter ("fotografie č. N") and of the total ("z N"), and the picture the
// viewer shows, all as values. The commands store, step, and delete; after every change the
// view callback runs, so the window shows the new state before any message that follows.
class AlbumBrowser
{
public:
    static constexpr int Limit = 9;

    // What the viewer shows before anything is browsed; where no snapshot is, it shows
    // the blank picture.
    static QImage startPicture();

    // Runs after every visible change.
    void setViewCallback(std::function<void()> shown) { m_shown = std::move(shown); }

    const AlbumStore &store() const { return m_store; }
    int count() const { return m_store.Count(); }
    // The index of the snapshot shown; -1 or past the end when the viewer is blank.
    int cursor() const { return m_cursor; }
    QString counterText() const { return m_counterText; }
    QString totalText() const { return QStringLiteral("z ") + QString::number(m_store.Count()); }
    // Exactly the picture the viewer shows: the snapshot at the cursor, else a blank one.
    const QImage &shownPicture() const { return m_shownPicture; }

    // Back to the start: cursor 0 on an empty album.
    void reset();

    // Stores the composed snapshot and shows it. With the album full, shows the last one,
    // warns, and composes nothing. Returns the snapshot stored (null when none was).
    // The snapshot keeps `look` beside it.
    QImage storeSnapshot(UserDialogs &dialogs, const std::function<QImage()> &compose, const Look &look = {});
    // Asks, then deletes the shown snapshot; shows the last one left.
    void deleteShown(UserDialogs &dialogs);
    void showPrevious();
    void showNext();
    // Shows snapshot index with the counter as after browsing to it (an index outside the
    // album is ignored).
    void browseTo(int index);
    // The album becomes `snapshots` (229 x 312 each), showing snapshot `cursor`.
    // Each keeps the look of the same index (an empty one where `looks` has none).
    void replace(const QList<QImage> &snapshots, int cursor, const QList<Look> &looks = {});

    // Everything the album shows, as a value the history keeps. Two looks are the same when
    // they hold the same snapshots: where the cursor stands is browsing, not a change.
    struct State
    {
        AlbumStore store;
        int cursor = 0;
        QString counterText;
        QImage shownPicture;

        friend bool operator==(const State &a, const State &b) { return a.store.pictures() == b.store.pictures(); }
    };
    State state() const { return {m_store, m_cursor, m_counterText, m_shownPicture}; }
    // Shows `state` exactly as it was.
    void restore(const State &state);

private:
    void showAt(int index);
    void setCounter(const QString &text);

    AlbumStore m_store;
    int m_cursor = 0;
    QString m_counterText = QStringLiteral("0");
    QImage m_shownPicture = startPicture();
    std::function<void()> m_shown;
};
