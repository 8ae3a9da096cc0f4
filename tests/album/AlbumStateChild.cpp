// A session that stores looks one after another and keeps the album after each, as the
// program does, announcing each completed keep on stdout: the parent kills it anywhere.
// Usage: album_state_child FOLDER COUNT
#include "album/AlbumStateKeeper.h"
#include "tests/support/ScriptedDialogs.h"

#include <QGuiApplication>
#include <cstdio>

#include "AlbumStateSnapshots.h"

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    AlbumStateKeeper keeper(QString::fromLocal8Bit(argv[1]));
    keeper.startSession();
    ScriptedDialogs dialogs;
    QList<QImage> album;
    const int count = std::atoi(argv[2]);
    for (int n = 1; n <= count; ++n) {
        // Nine at most, as the album holds: the tenth look starts over with one.
        if (album.size() == 9)
            album.clear();
        album.append(stateSnapshot(n));
        if (!keeper.keep(dialogs, album, int(album.size()) - 1))
            return 1;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
