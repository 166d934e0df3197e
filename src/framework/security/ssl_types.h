#pragma once

#include "foundation/xml/signature.h"  // TSSLDgst
#include "platform/tls_version.h"      // TSSLType

// The security settings. Their ordinals are stored in configuration files.
namespace tarvo {

// A named combination of the three back-ends.
enum TSSLLib : int { libNone, libOpenSSL, libCapicom, libCapicomKoralSoap, libWinCrypt, libCustom };

enum TSSLCryptLib : int { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib : int { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib : int { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };

// A1: the key is in software. A3: it is on a token or smart card.
enum TSSLTipoCertificado : int { tpcDesconhecido, tpcA1, tpcA3 };

enum TSSLHashOutput : int { outHexa, outBase64, outBinary };
enum TSSLStoreLocation : int { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };

struct SSLPreset {
  TSSLLib lib;
  TSSLCryptLib crypt;
  TSSLHttpLib http;
  TSSLXmlSignLib xml_sign;
};

// Any other combination is libCustom.
inline constexpr SSLPreset kSSLPresets[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomKoralSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};

}  // namespace tarvo
