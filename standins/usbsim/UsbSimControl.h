/* The USB simulator's control interface, for tests and for trying the
 * programming window without hardware. The simulator (libusbsim.so) exports
 * the libusb 0.1 API and these functions from the same library, so a test
 * that loads it by the same path reaches the same simulated devices.
 *
 * A device is described by "key=value" words separated by blanks or line
 * breaks (the scenario file named by LIR_USBSIM_SCENARIO holds one such
 * description per line):
 *   kind=controller|hrz|module  what it emulates (controller)
 *   vid=0x1002 pid=0x6666       IDs (module: 0x1000:0x6666)
 *   serial=SIM-0001             serial string; "serial=" for none
 *   manufacturer=... product=... strings; "manufacturer=" for none (words
 *                               joined by '_' are shown with blanks)
 *   endpoints=both|in|out|none  bulk endpoints 0x81 and 0x02 (both)
 *   class=255                   class of the interface (vendor-specific)
 *   out_packet=64               wMaxPacketSize of endpoint 0x02
 *   packet_size=1024            piece size the device reports (0x13)
 *   config_size=2048            its configuration memory (0x17 / 0x1C)
 *   program_size=262144         its program memory and firmware buffer
 *   poll_ms=100                 interval of its polls
 *   restart_ms=1000             how long a restart keeps it away
 *   switched_off=1              0: configuration writes refused (status -6)
 *   no_config=1                 the device record carries no configuration tree
 *   read_only=1                 opened without write access: every request on
 *                               a handle is refused with -1 (EPERM)
 * A module device (kind=module) speaks the module devices' framed protocol
 * over control transfers only (vendor request 0, value and index 0; the host
 * writes with type 0x40 and reads with 0xC0, an empty read when the device has
 * nothing to say). It answers once woken by "+++" (a ЗИН block: and its block
 * identifier), and only frames under its kind's wake word:
 *   module=3                    the device kind it answers as (0, 3, 4, 5, 6, 7,
 *                               10, 11, 12, 13, 14)
 *   config_size / eeprom_size   its EEPROM (2048); program_size its program
 *                               memory (131072); table_size its table memory
 *                               (8192), whose first bytes are the version table
 *   major=2 minor=1             the version in the version table (major: the
 *                               kind's configuration format by default)
 *   mark=abcd                   a version-table mark in place of the kind's
 *   block=0                     a ЗИН block's identifier
 *   nav_missing=5               a НАВ message code its firmware does not handle
 *                               (repeatable; every other code is handled)
 *   product=...                 the device description it reports
 * Its memories keep to the state file (the EEPROM, then the table memory),
 * except the version table, which the firmware defines.
 *
 * Faults (usbsim_inject): name, how many times (count; 0 clears it), and an
 * argument where the fault takes one:
 *   drop_replies, duplicate_replies, late_replies (arg: ms), bad_crc,
 *   junk (arg: bytes before the packet), split (arg: bytes per read),
 *   merge (replies wait for the next poll and go out in one read),
 *   exact_1024 (junk pads the next packet so a read returns exactly 1024),
 *   zero_length (L = 0), wrong_command, wrong_address, wrong_size,
 *   bad_status (arg: the status), oversized_count, verify_mismatch,
 *   boot_loader (a 0x00 packet), stop_polls (count 1: stopped, 0: polls again),
 *   short_writes, read_error (arg: code), write_error (arg: code),
 *   unplug_at_piece (count: the k-th write request; arg: ms until it is
 *   back, -1 never), never_back, new_serial (the next restart), open_fail,
 *   claim_fail.
 * A module device takes these: drop_replies, junk (arg: bytes before the
 *   frame), zero_length (a frame with L = 0 in place of the reply), bad_crc,
 *   foreign_wake (the reply under another kind's wake word), wrong_command,
 *   wrong_address, oversized_count (a read reply's count one above its
 *   bytes), zero_count (a read reply with count 0), verify_mismatch,
 *   zero_size (arg: the size query, 0 any; the size 0), short_size (a size
 *   reply of three bytes), no_description (an empty description reply),
 *   long_description (a length byte above the text), read_error and
 *   write_error (arg: the code of the control transfer), open_fail.
 */
#ifndef LIR_USBSIM_CONTROL_H
#define LIR_USBSIM_CONTROL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets every device, fault and counter; no scenario is loaded after it. */
int usbsim_reset(void);
/* Adds a device; answers its id (1, 2, ...) or -1 for a bad description. A
 * device whose serial is in the state file gets its memory from there. */
int usbsim_add_device(const char* description);
/* Takes the device off the bus (open handles then fail with code, e.g. -19),
 * or puts it back (under a new device number, as a real re-plug does). */
int usbsim_unplug(int device, int code);
int usbsim_plug(int device);
int usbsim_inject(int device, const char* fault, int count, int arg);
/* Memory areas: 0 configuration (a module's EEPROM), 1 program memory,
 * 2 firmware buffer, 3 a module's table memory. Answers the bytes copied, or
 * -1. */
int usbsim_read_memory(int device, int area, unsigned offset, unsigned char* out, unsigned size);
int usbsim_write_memory(int device, int area, unsigned offset, const unsigned char* bytes, unsigned size);
/* Counters: "requests", "polls", "restarts", "opens", "claims",
 * "open_handles" (handles not closed yet),
 * "violations" (misuse of the API that a real device or driver would
 * refuse or that would crash it, e.g. closing a handle while a transfer on
 * it is in progress; device 0: all devices). */
int usbsim_counter(int device, const char* name);
/* The last misuse seen, as text ("" when none). */
const char* usbsim_last_violation(void);
/* The entry point set by 0x14, or -1. */
long usbsim_entry_point(int device);
/* The device's serial now (it may change on a restart). */
const char* usbsim_serial(int device);

#ifdef __cplusplus
}
#endif

#endif
