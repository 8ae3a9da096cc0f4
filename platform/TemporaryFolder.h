#pragma once

#include <QString>

// The system's temporary folder: TMPDIR when it names an existing folder, else /tmp. Qt's
// own answer is empty when TMPDIR names a folder that is missing, and a path made from it
// would land in the root folder.
QString systemTemporaryFolder();
