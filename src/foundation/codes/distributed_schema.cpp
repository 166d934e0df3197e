/*
 * Turns the schema file name that comes with a distributed document into its kind. The name is cut
 * before its version, given the prefix used in the table if it lacks it, and looked up; a name
 * without a row ends in an exception and not in the table's first value.
 */
#include "foundation/codes/distributed_schema.h"

#include <string>

#include "foundation/core/code_table.h"
#include "foundation/core/errors.h"

namespace tarvo {
namespace {

constexpr CodeTable<TSchemaDFe, 15> kSchemaNames{{{schresNFe, "schresNFe"},
                                                  {schresEvento, "schresEvento"},
                                                  {schprocNFe, "schprocNFe"},
                                                  {schprocEventoNFe, "schprocEventoNFe"},
                                                  {schresCTe, "schresCTe"},
                                                  {schprocCTe, "schprocCTe"},
                                                  {schprocCTeOS, "schprocCTeOS"},
                                                  {schprocEventoCTe, "schprocEventoCTe"},
                                                  {schresMDFe, "schresMDFe"},
                                                  {schprocMDFe, "schprocMDFe"},
                                                  {schprocEventoMDFe, "schprocEventoMDFe"},
                                                  {schresBPe, "schresBPe"},
                                                  {schprocBPe, "schprocBPe"},
                                                  {schprocEventoBPe, "schprocEventoBPe"},
                                                  {schprocGTVe, "schprocGTVe"}}};

}  // namespace

TSchemaDFe StrToSchemaDFe(std::string_view s) {
  // "procCTe_v3.00.xsd" becomes "procCTe"; a name without an underscore is kept whole.
  std::string name(s.substr(0, s.find('_')));
  // This test heeds letter case although the lookup does not: "ProcCTe" is found as "schProcCTe",
  // but "SCHprocCTe" would get a second prefix and be unknown.
  if (!name.starts_with("sch")) name.insert(0, "sch");
  bool ok = false;
  const TSchemaDFe schema = kSchemaNames.FromCode(ok, name);
  // The message quotes the name as looked up, so an empty input is reported as "sch".
  if (!ok) throw Exception("\"" + name + "\" não é um valor TSchemaDFe válido.");
  return schema;
}

}  // namespace tarvo
