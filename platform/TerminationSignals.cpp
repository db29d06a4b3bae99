/*
 * Carries SIGTERM, SIGHUP and SIGINT out of signal context into the Qt event loop. The handler
 * writes the signal's number as one byte to Pair[0]; the notifier on Pair[1] then runs Drain,
 * which emits Received for each byte. The descriptors and the former handlers are file-wide
 * because a signal handler has no object to reach them through.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only write to a descriptor; the GUI thread reads the other end.
int Pair[2] = {-1, -1};
struct sigaction Previous[sizeof(Handled) / sizeof(Handled[0])];

extern "C" void OnSignal(int number)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(Pair[0], &byte, 1);
    errno = saved;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0)
        return;
    ::fcntl(Pair[0], F_SETFL, ::fcntl(Pair[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(Pair[1], F_SETFL, ::fcntl(Pair[1], F_GETFL) | O_NONBLOCK);
    // Stays null when socketpair fails, which tells the destructor there is nothing to undo.
    FNotifier = new QSocketNotifier(Pair[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Drain);
    for (std::size_t i = 0; i < std::size(Handled); ++i) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(Handled[i], &action, &Previous[i]);
    }
}

TTerminationSignals::~TTerminationSignals()
{
    if (!FNotifier)
        return;
    // The former handlers return before the descriptors close, so OnSignal cannot write to a
    // closed one.
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        ::sigaction(Handled[i], &Previous[i], nullptr);
    delete FNotifier;
    ::close(Pair[0]);
    ::close(Pair[1]);
    Pair[0] = Pair[1] = -1;
}

void TTerminationSignals::Drain()
{
    unsigned char byte = 0;
    while (::read(Pair[1], &byte, 1) == 1)
        emit Received(byte);
}
