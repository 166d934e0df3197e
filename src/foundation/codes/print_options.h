// Options of the printed documents. They have no layout codes.
#pragma once

namespace tarvo {

// How the decimal places of a printed number are given.
enum TDetFormato : int { tdetInteger, tdetMascara };

// Where the receipt stub is printed.
enum TPosRecibo : int { prCabecalho, prRodape, prEsquerda };

// Layout of the receipt stub.
enum TPosReciboLayout : int { prlPadrao, prlBarra };

// Paper of a printed document.
enum TkfnTamanhoPapel : int { tpA4, tpA4_2vias, tpA5 };

}  // namespace tarvo
