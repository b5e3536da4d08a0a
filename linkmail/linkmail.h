// linkmail: the communication library of the exchange with the outsourcing
// host. Callers load linkmail.so by name and take the export with dlsym.
#pragma once

#define LINKMAIL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// rec is the caller's company record (TKaisyaDef). kind 6 sends the data folder's package by mail, 7 fetches the newest
// package mail and restores it, 8 mails the print-approval notice, 35 writes
// a package into folder, 36 restores the newest package of folder. Of the
// company record the data folder, the data version and the company code and
// name are read. reply
// and out are 256-byte buffers: reply becomes "fukugen" when a package was
// restored into the data folder, out a message for the user (a refused
// package's reason, a mail error). branch is not used.
LINKMAIL_API void A_Linkmail(void* rec, int kind, char* reply, char* out, void* branch,
                             const char* folder);

#ifdef __cplusplus
}
#endif
