#pragma once

#include <csignal>
#include <memory>

class QSocketNotifier;

// Ends the application's event loops when the process is asked to end (SIGTERM, SIGHUP at a
// logout, SIGINT): the program then ends the ordinary way, its destructors run and what it
// keeps for the run (the mail attachment folder) goes. The signal handler only writes a byte
// into a pipe; the event loop reads it and quits.
class TerminationSignals
{
public:
    // Needs a QCoreApplication; one at a time.
    TerminationSignals();
    ~TerminationSignals();

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The signals handled, for tests.
    static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
