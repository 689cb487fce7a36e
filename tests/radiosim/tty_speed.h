// Any baud rate on a Linux tty, also those without a standard constant (28800). Kept apart
// because the kernel's termios2 declarations clash with <termios.h>.
#pragma once

namespace k230r::radiosim {

bool SetTtySpeed(int fd, long baud);
// The output speed the tty is set to; -1 when it cannot be asked.
long GetTtySpeed(int fd);

}  // namespace k230r::radiosim
