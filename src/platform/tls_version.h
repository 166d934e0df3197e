#pragma once

namespace tarvo {

// The TLS version a connection must use. LT_all and LT_SSHv2 mean whatever the platform holds current.
enum TSSLType : int { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };

}  // namespace tarvo
