/*
 * Both functions go through the kernel's termios2 requests; setting reads the current settings
 * first, so everything but the speed stays as the tty had it.
 */
#include "radiosim/tty_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace k230r::radiosim {

bool SetTtySpeed(int fd, long baud) {
    termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0) return false;
    // Input and output speed codes are cleared separately, since leftover bits would mix with
    // BOTHER, which selects the numeric speeds below.
    settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = static_cast<speed_t>(baud);
    settings.c_ospeed = static_cast<speed_t>(baud);
    return ::ioctl(fd, TCSETS2, &settings) == 0;
}

long GetTtySpeed(int fd) {
    termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0) return -1;
    return static_cast<long>(settings.c_ospeed);
}

}  // namespace k230r::radiosim
