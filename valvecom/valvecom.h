/*
 * valvecom: the link library of the KV7 panel.
 *
 * Stateless conversions between the device's big-endian numbers and time
 * stamps and the PC's values, the library version, and a serial HART master
 * exchange with its port functions.
 *
 * Calling contract of every function:
 *  - exported by its undecorated name with the platform's C calling
 *    convention (on Linux x86-64 there is no separate "standard" one);
 *  - by-value integers are passed as 32-bit values, of which each function
 *    uses only the width given in its comment (a day of 257 reads as 1);
 *  - pointers are addresses of caller-owned memory; the library allocates
 *    nothing and keeps nothing between calls, so every function may run on
 *    any thread (two exchanges must not share one port at the same time).
 */
#ifndef VALVECOM_H
#define VALVECOM_H

#include <stdint.h>

#define VALVECOM_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Byte order. "bytes" are big-endian, most significant first. ---- */

/* 4 bytes -> float. An all-ones exponent (infinity, NaN) gives +-3.402823E+38
 * (bits 0x7F7FFFFD with the source's sign) and result -1, else 0. */
VALVECOM_API int16_t getSingleIeeeINV(const uint8_t* src, float* dst);
/* float -> 4 bytes, no exponent check. Result 0. */
VALVECOM_API int16_t getBytesSingleIeeeINV(const float* src, uint8_t* dst);
/* 8 bytes -> double. An all-ones exponent gives +-1.79769313486231E+308
 * (bits 0x7FEFFFFFFFFFFFE2 with the source's sign) and result -1, else 0. */
VALVECOM_API int16_t getDoubleIeeeINV(const uint8_t* src, double* dst);
/* double -> 8 bytes, no exponent check. Result 0. */
VALVECOM_API int16_t getBytesDoubleIeeeINV(const double* src, uint8_t* dst);
/* 4 bytes as a signed 32-bit integer -> double. Result 0. */
VALVECOM_API int16_t getLongDIeeeINV(const uint8_t* src, double* dst);
/* 4 bytes as an unsigned 32-bit integer -> double. Result 0. */
VALVECOM_API int16_t getULongDIeeeINV(const uint8_t* src, double* dst);
/* double truncated toward zero -> its low 32 bits as 4 bytes (-1 and
 * 4294967295 both give FF FF FF FF). NaN, infinities and values whose
 * truncation does not fit a signed 64-bit integer give 00 00 00 00.
 * getBytesLongDIeeeINV is the same function under a second name. Result 0. */
VALVECOM_API int16_t getBytesULongDIeeeINV(const double* src, uint8_t* dst);
VALVECOM_API int16_t getBytesLongDIeeeINV(const double* src, uint8_t* dst);
/* 2 bytes as a signed 16-bit integer. Result 0. */
VALVECOM_API int16_t getShortIeeeINV(const uint8_t* src, int16_t* dst);
/* 2 bytes as an unsigned 16-bit integer 0..65535. Result 0. */
VALVECOM_API int16_t getUShortIeeeINV(const uint8_t* src, int32_t* dst);
/* 16-bit integer -> 2 bytes, high byte first; one function under two names,
 * for signed and unsigned values alike. Result 0. */
VALVECOM_API int16_t getBytesUShortIeeeINV(const uint16_t* src, uint8_t* dst);
VALVECOM_API int16_t getBytesShortIeeeINV(const uint16_t* src, uint8_t* dst);

/* ---- Device time stamp: unsigned seconds since 2000-01-01 00:00:00, valid
 * for the years 2000 to 2099. Calendar components always come in the order
 * day, month, year, hour, minute, second; the by-value ones use 8 bits
 * (16 for the year). ---- */

/* Valid components: *dst = the time stamp, result 1. Otherwise result 0 and
 * *dst is not written. */
VALVECOM_API int16_t DT2DTSerial(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                                 int32_t second, double* dst);
/* As DT2DTSerial, split: *hi = stamp >> 16, *lo = stamp & 0xFFFF. */
VALVECOM_API int16_t DT2DTSerial2(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                                  int32_t second, int32_t* hi, int32_t* lo);
/* Writes all six components of the stamp (its fraction dropped, its low 32
 * bits taken); result 1 when they form a valid date and time, else 0.
 * A NaN, infinite or out-of-range stamp gives the components of 0 and 0. */
VALVECOM_API int16_t DTSerial2DT(uint8_t* day, uint8_t* month, uint16_t* year, uint8_t* hour, uint8_t* minute,
                                 uint8_t* second, double stamp);
/* As DTSerial2DT for the stamp (hi << 16) | lo, all 32 bits of lo taken. */
VALVECOM_API int16_t DTSerial2DT2(uint8_t* day, uint8_t* month, uint16_t* year, uint8_t* hour,
                                  uint8_t* minute, uint8_t* second, int32_t hi, int32_t lo);

/* The library version, 1.12. */
VALVECOM_API float getRcDLLVersion(void);

/* ---- Serial HART exchange. A port handle is the port's file descriptor;
 * -1 is the invalid handle. ---- */

/* Opens COM<port> (port 1..99, 16 bits used), which is the device
 * /dev/ttyS<port-1>: COM1 is /dev/ttyS0. Port out of range: result 0 and
 * *handleOut is not written. Otherwise as OpenPortPath. */
VALVECOM_API int16_t OpenPort(int32_t* handleOut, int32_t port, int32_t inQueue, int32_t outQueue);
/* Opens the serial device at path (any tty, a pseudo-terminal included) for
 * exclusive reading and writing, without making it the controlling terminal,
 * and purges it. *handleOut is the handle, or -1 with result 0 when the
 * device cannot be opened. The queue sizes are accepted and not used: the
 * kernel sizes its own buffers. Result 1 opened, 0 failed. */
VALVECOM_API int16_t OpenPortPath(int32_t* handleOut, const char* path, int32_t inQueue, int32_t outQueue);
/* Sets the line: baud rate; byteSize 5..8; parity 0 none, 1 odd, 2 even,
 * 3 mark, 4 space; stopBits 0 one, 2 two; flags bit 1 CTS/RTS handshake
 * (clear: RTS held on), bit 2 XON/XOFF both ways. DTR is held on. Raw
 * binary mode with parity checking. Result 1 when the port took the
 * settings; 0, with nothing changed, for a baud rate the system does not
 * know, any other value, the DSR/DTR handshake (flags bit 0) and one and a
 * half stop bits (stopBits 1), which a POSIX serial port cannot do, and for
 * any setting the port's driver does not keep (a speed its UART cannot
 * make). A pseudo-terminal, having no wire, keeps 8 bits without parity and
 * still gives 1. */
VALVECOM_API int16_t SetupPort(int32_t handle, int32_t baud, int32_t byteSize, int32_t parity,
                               int32_t stopBits, int32_t flags);
/* Drops DTR, purges and closes the port. Result 1. */
VALVECOM_API int16_t ClosePort(int32_t handle);
/* Raise or drop a modem line. Result 1, whether or not the port has the line
 * (a pseudo-terminal has none). */
VALVECOM_API int16_t RS232_dtr_on(int32_t handle);
VALVECOM_API int16_t RS232_dtr_off(int32_t handle);
VALVECOM_API int16_t RS232_rts_on(int32_t handle);
VALVECOM_API int16_t RS232_rts_off(int32_t handle);
/* Throws away what waits in both directions. Result 1. */
VALVECOM_API int16_t do_PurgeComm(int32_t handle);

/*
 * One HART master transaction: sends txLen bytes of tx unchanged and collects
 * the answer into rx (at most capacity bytes, preambles included) until the
 * answer frame ends on its check byte; *rxCount is the number of bytes stored
 * and never exceeds capacity. Status:
 *   0 an answer frame was completed, or the silence window passed after some
 *     bytes arrived (an incomplete answer: the caller checks the frame);
 *   2 nothing was received within the silence window;
 *   3 the answer did not end within capacity bytes; the port was purged;
 *   7 SendReceive only: mode (16 bits used) is not 0 or 1; nothing was sent.
 * Statuses 1 and 8 (changing the process priority or processor affinity)
 * never occur: the library leaves the caller's scheduling alone. Status 6
 * (mode 1 without a high-resolution counter) cannot occur: the counter is
 * the monotonic clock.
 *
 * SendReceive keys the modem carrier: RTS is raised before the request and
 * dropped (txLen + 1) x 9.167 ms after the start of transmission (mode 0
 * counts whole milliseconds, mode 1 the exact time); silence window 200 ms;
 * after a completed frame it waits 100 ms before returning.
 * SendReceiveCom leaves RTS alone, sends (after a purge) only when txLen is
 * above 0, so txLen 0 only listens; silence window 75 ms; returns at once.
 */
VALVECOM_API int16_t SendReceive(int32_t handle, const uint8_t* tx, int32_t txLen, uint8_t* rx,
                                 int32_t* rxCount, int32_t capacity, int32_t mode);
VALVECOM_API int16_t SendReceiveCom(int32_t handle, const uint8_t* tx, int32_t txLen, uint8_t* rx,
                                    int32_t* rxCount, int32_t capacity);

#ifdef __cplusplus
}
#endif

#endif
