// The sections of the CT-e INI form, in two halves: the header, parties, values and taxes, and the groups of the
// normal CT-e with the complement, voiding and GTV-e detail. cte_ini.cpp puts them in the form's order.
#pragma once

#include "cte/ini/cte_ini.h"
#include "framework/ini/ini_form.h"

namespace tarvo::cte::ini_sections {

// Header, parties, values, taxes and the trailing groups.
void WriteIde(IniFile& ini, const TCTe& cte, const CTeIniSettings& s);
void WriteCompl(IniFile& ini, const TCTe& cte);
void WriteParties(IniFile& ini, const TCTe& cte, const CTeIniSettings& s);
void WriteValues(IniFile& ini, const TCTe& cte);
void WriteTribFed(IniFile& ini, const TCTe& cte);  // [infTribFed], of a CT-e OS
void WriteTrailer(IniFile& ini, const TCTe& cte);

void ReadIdeStart(const IniFile& ini, TCTe& cte);  // "cCT" to "mod"
void ReadIdeRest(const IniFile& ini, TCTe& cte, const CTeIniSettings& s);
void ReadCompl(const IniFile& ini, TCTe& cte);
void ReadEmit(const IniFile& ini, TCTe& cte);
void ReadSenderSide(const IniFile& ini, TCTe& cte);  // rem, locColeta, origem, destino, toma
void ReadReceiverSideAndValues(const IniFile& ini, TCTe& cte);
void ReadTrailer(const IniFile& ini, TCTe& cte);

// The normal-CT-e groups.
void WriteNormStart(IniFile& ini, const TCTe& cte, const CTeIniSettings& s);  // infCTeNorm to the road modal
void WriteNormEnd(IniFile& ini, const TCTe& cte, const CTeIniSettings& s);    // substitution
void WriteGTVeDetail(IniFile& ini, const TCTe& cte);
void WriteComplements(IniFile& ini, const TCTe& cte);

void ReadDocuments(const IniFile& ini, TCTe& cte);  // infCTeNorm and the transported documents
void ReadNorm(const IniFile& ini, TCTe& cte, const CTeIniSettings& s);

// The modals (sections_modals.cpp).
void WriteRoad(IniFile& ini, const TRodo& rodo);         // [Rodo], when it has an RNTRC
void WriteOccurrences(IniFile& ini, const TRodo& rodo);  // "occ" + i3, whatever [Rodo]
void WriteRoadOS(IniFile& ini, const TRodoOS& os);
void ReadRoad(const IniFile& ini, TCTe& cte);  // [Rodo] and, only with its RNTRC, its lists
void ReadRoadOS(const IniFile& ini, TRodoOS& os);
// Air, waterway, rail (its keys by the layout in `s`) and pipeline, and the dangerous goods.
void ReadOtherModals(const IniFile& ini, TCTe& cte, const CTeIniSettings& s);

// The address of a place without country: the GTV-e origin and destination.
const tarvo::ini::Fields<TEnderEmit>& PlaceFields();

}  // namespace tarvo::cte::ini_sections
