/*
 * Connects a simulated radio to a pseudo-terminal and opens serial devices with Windows-like
 * timeouts. Bytes written to the slave end reach PtyRadio's thread through the master; it passes
 * them to the radio, queues the timed answers and writes each back when it is due. TtyPort is the
 * client side and works on any terminal device. All descriptors used for data are non-blocking, so
 * waiting is done by poll against a deadline. The thread owns the queue alone, while the radio is
 * used under mutex_.
 */
#include "radiosim/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "radiosim/tty_speed.h"

namespace k230r::radiosim {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for fd to become ready for `events` until the deadline; false when it did not.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    // The time left is worked out again on each pass, so a signal does not lengthen the wait; 1.5
    // s becomes tv_sec 1 and tv_nsec 500000000. A deadline of max passes a null timeout, which
    // waits without limit. An error or hang-up on the descriptor also counts as ready, and the
    // caller's next read or write finds out.
    for (;;) {
        timespec wait{};
        timespec* waitPtr = nullptr;
        if (deadline != Clock::time_point::max()) {
            const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait.tv_sec = static_cast<time_t>(ns / 1000000000);
            wait.tv_nsec = static_cast<long>(ns % 1000000000);
            waitPtr = &wait;
        }
        pollfd p{fd, events, 0};
        const int r = ::ppoll(&p, 1, waitPtr, nullptr);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

}  // namespace

// ---- PtyPair ---------------------------------------------------------------------------------

PtyPair::PtyPair() {
    // A constructor that throws gets no destructor call, so each failure below closes what is
    // already open.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        if (master_ >= 0) ::close(master_);
        throw std::runtime_error("no pseudo-terminal available");
    }
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        throw std::runtime_error("pseudo-terminal without a name");
    }
    slavePath_ = name;
    // Held open for the life of the pair: on Linux the master reads an error once the last slave
    // descriptor is closed, which would happen whenever a client closed the device.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        ::close(master_);
        throw std::runtime_error("cannot open the pseudo-terminal's slave end");
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Raw from the start; otherwise the terminal would echo the master's bytes back to it and
    // translate line ends.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
}

// Puts the slave end into the line-editing state of an interactive terminal, with echo and
// translation, which TtyPort::Open has to undo.
void PtyPair::MakeSlaveCooked() {
    termios t{};
    if (::tcgetattr(slave_, &t) != 0) return;
    t.c_iflag = ICRNL | IXON | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ECHO | ECHOE | ICANON | ISIG | IEXTEN;
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS8 | CREAD;
    ::tcsetattr(slave_, TCSANOW, &t);
}

PtyPair::~PtyPair() {
    ::close(slave_);
    ::close(master_);
}

bool PtyPair::WriteMaster(std::span<const Byte> bytes) {
    std::size_t done = 0;
    // One limit of five seconds for the whole call, not for each piece. After false, some of the
    // bytes may already have gone out.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (!WaitFor(master_, POLLOUT, deadline)) {
            return false;
        }
    }
    return true;
}

// Returns what came when the time is up, which may be fewer than n bytes or none; it never takes
// more than n, so later bytes stay for the next call.
std::vector<Byte> PtyPair::ReadMaster(std::size_t n, std::chrono::milliseconds within) {
    std::vector<Byte> got;
    const auto deadline = Clock::now() + within;
    while (got.size() < n) {
        Byte chunk[256];
        const ssize_t r = ::read(master_, chunk, std::min(sizeof chunk, n - got.size()));
        if (r > 0) {
            got.insert(got.end(), chunk, chunk + r);
        } else if (!WaitFor(master_, POLLIN, deadline)) {
            break;
        }
    }
    return got;
}

PtyPair::LineState PtyPair::SlaveLine() const {
    LineState state;
    termios t{};
    // If the settings cannot be read, the caller gets the defaults of LineState.
    if (::tcgetattr(slave_, &t) != 0) return state;
    state.baud = GetTtySpeed(slave_);
    switch (t.c_cflag & CSIZE) {
        case CS5: state.dataBits = 5; break;
        case CS6: state.dataBits = 6; break;
        case CS7: state.dataBits = 7; break;
        default: state.dataBits = 8; break;
    }
    state.twoStopBits = (t.c_cflag & CSTOPB) != 0;
    state.parity = (t.c_cflag & PARENB) != 0;
    // Raw means that no input or output translation, echo, line editing or signal character is on.
    // Flow control is reported separately.
    state.raw = (t.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL)) == 0 &&
                (t.c_oflag & OPOST) == 0 && (t.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN)) == 0;
    state.softwareFlowControl = (t.c_iflag & (IXON | IXOFF)) != 0;
    state.hardwareFlowControl = (t.c_cflag & CRTSCTS) != 0;
    return state;
}

// ---- PtyRadio --------------------------------------------------------------------------------

PtyRadio::PtyRadio(SimulatedRadio& radio) : radio_(radio) {
    // Made before the thread starts, since Serve polls it from its first pass.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) throw std::runtime_error("no eventfd");
    thread_ = std::thread([this] { Serve(); });
}

PtyRadio::~PtyRadio() {
    Stop();
    ::close(wakeFd_);
}

void PtyRadio::Stop() {
    // A second call, such as the destructor's after an explicit Stop, finds the thread joined and
    // returns.
    if (!thread_.joinable()) return;
    // Set before the wake-up, so the woken thread sees it. Serve never reads the eventfd, so it
    // stays readable and a later poll returns at once too.
    stop_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
}

void PtyRadio::Serve() {
    // The radio's time counts from here, and its answers carry times on the same scale.
    const auto origin = Clock::now();
    const auto simNow = [&] { return std::chrono::duration_cast<SimTime>(Clock::now() - origin); };
    std::vector<TimedByte> outgoing;  // in time order
    while (!stop_) {
        // With nothing queued the thread sleeps until input or Stop wakes it.
        int waitMs = -1;
        if (!outgoing.empty()) {
            const auto left = outgoing.front().at - simNow();
            // Rounded up, so 0.4 ms gives 1 and not 0; a byte already due gives 0.
            waitMs = left <= SimTime::zero() ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
        pollfd fds[2] = {{pty_.MasterFd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // Wire timing at high rates spaces bytes microseconds apart, finer than poll and sleep
        // can wait: the last millisecond before a byte is due is spun out.
        if (waitMs == 1) waitMs = 0;
        const int r = ::poll(fds, 2, waitMs);
        if (r < 0 && errno != EINTR) break;
        if (r > 0 && (fds[0].revents & POLLIN) != 0) {
            Byte chunk[512];
            const ssize_t n = ::read(pty_.MasterFd(), chunk, sizeof chunk);
            if (n > 0) {
                // Covers the radio's work and the queueing; it is released before anything is
                // written to the terminal.
                std::lock_guard lock(mutex_);
                for (const TimedByte& b : radio_.Receive(std::span<const Byte>(chunk, static_cast<std::size_t>(n)), simNow())) {
                    // Inserting after equal times keeps bytes due at the same moment in the order
                    // the radio gave them.
                    auto at = std::upper_bound(outgoing.begin(), outgoing.end(), b.at,
                                               [](SimTime t, const TimedByte& x) { return t < x.at; });
                    outgoing.insert(at, b);
                }
            }
        }
        // Everything due goes out in one write.
        const SimTime now = simNow();
        std::vector<Byte> due;
        std::size_t count = 0;
        while (count < outgoing.size() && outgoing[count].at <= now) due.push_back(outgoing[count++].value);
        if (!due.empty()) {
            outgoing.erase(outgoing.begin(), outgoing.begin() + static_cast<std::ptrdiff_t>(count));
            pty_.WriteMaster(due);
        } else if (waitMs == 0 && !outgoing.empty()) {
            std::this_thread::yield();
        }
    }
}

// ---- TtyPort ---------------------------------------------------------------------------------

class TtyPort::Arrivals final : public ByteArrivals {
public:
    explicit Arrivals(int fd) : fd_(fd) {}
    Clock::time_point Now() override { return Clock::now(); }
    // Reads before it waits, so bytes already there are returned even when the deadline has
    // passed. 0 means that the time ran out or the read failed.
    std::size_t TakeBy(std::span<Byte> into, Clock::time_point deadline) override {
        for (;;) {
            const ssize_t n = ::read(fd_, into.data(), into.size());
            if (n > 0) return static_cast<std::size_t>(n);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) return 0;
            if (!WaitFor(fd_, POLLIN, deadline)) return 0;
        }
    }

private:
    int fd_;
};

Long TtyPort::Open(const std::string& device) {
    Close();
    // O_NONBLOCK also keeps open from waiting for a carrier signal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    termios t{};
    // The lock is exclusive and not waited for: while one TtyPort holds the device, another one's
    // Open returns 0.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return 0;
    }
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem lines, so a cable without them still works.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once even when nothing has come; the waiting is left to
    // WaitFor.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        ::close(fd);
        return 0;
    }
    fd_ = fd;
    // 0 tells the caller that opening failed, so descriptor 0 is reported as 1; fd_ keeps the real
    // number.
    return fd > 0 ? fd : 1;
}

void TtyPort::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool TtyPort::SetLine(const LineSettings& settings) {
    termios t{};
    if (fd_ < 0 || settings.byteSize < 5 || settings.byteSize > 8 || settings.stopBitCode > 2 ||
        settings.parityCode > 4 || ::tcgetattr(fd_, &t) != 0) {
        return false;
    }
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The check above keeps the index between 0 and 3: 8 data bits give kSizes[3], CS8.
    t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[settings.byteSize - 5];
    // Codes 1 and 2 both become two stop bits, as termios has no setting for one and a half.
    t.c_cflag = settings.stopBitCode == 0 ? t.c_cflag & ~CSTOPB : t.c_cflag | CSTOPB;
    // Cleared first so that nothing of the former parity remains. Code 1 is odd, 2 even, 3 mark
    // and 4 space; CMSPAR turns odd and even into the last two.
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (settings.parityCode) {
        case 1: t.c_cflag |= PARENB | PARODD; break;
        case 2: t.c_cflag |= PARENB; break;
        case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case 4: t.c_cflag |= PARENB | CMSPAR; break;
        default: break;
    }
    // The speed comes last: t still holds the speed read above, and writing it afterwards would
    // bring that back.
    return ::tcsetattr(fd_, TCSANOW, &t) == 0 && SetTtySpeed(fd_, settings.baudRate);
}

bool TtyPort::SetTimeouts(const CommTimeouts& timeouts) {
    if (fd_ < 0) return false;
    // Only stored here; Read and Write apply them from their next call.
    timeouts_ = timeouts;
    return true;
}

std::size_t TtyPort::Read(std::span<Byte> into) {
    if (fd_ < 0) return 0;
    Arrivals arrivals(fd_);
    return ReadWithCommTimeouts(arrivals, into, timeouts_);
}

std::size_t TtyPort::Write(std::span<const Byte> bytes) {
    if (fd_ < 0) return 0;
    // With 10 us a byte and a constant of 500 us, 24 bytes may take 740 us. A limit of 0 means no
    // deadline.
    const Micros limit = timeouts_.writeTotalMultiplier * static_cast<long>(bytes.size()) + timeouts_.writeTotalConstant;
    const auto deadline = limit > Micros::zero() ? Clock::now() + limit : Clock::time_point::max();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        } else if (!WaitFor(fd_, POLLOUT, deadline)) {
            break;
        }
    }
    // Fewer than asked for when the time ran out or the device failed.
    return done;
}

void TtyPort::Purge(bool receive, bool transmit) {
    if (fd_ < 0 || (!receive && !transmit)) return;
    ::tcflush(fd_, receive && transmit ? TCIOFLUSH : receive ? TCIFLUSH : TCOFLUSH);
}

}  // namespace k230r::radiosim
