// The typical documents of the benchmarks, issued through the library's components against the national schemas,
// with the test issuer's certificate and nothing saved to disk. Each issue is a new document of the container, as a
// host issues one: a document signed again and again keeps every alert of its signature's writer.
#pragma once

#include <memory>
#include <string>

#include "bench/floor.h"
#include "cte/services/cte_component.h"
#include "mdfe/services/test_component.h"

namespace tarvo::bench {

// The folder of the national schemas, from TARVO_DFE_SCHEMAS. Throws std::runtime_error, saying so, without it.
std::string NationalSchemaFolder();

// A road CT-e of layout 4.00 with every party, and the floor of its signed bytes.
class TypicalCTe {
 public:
  TypicalCTe();
  // The container's only document, new: the model written, signed and validated.
  Conhecimento& Issue();
  const Floor& TheFloor() const { return *floor_; }

 private:
  cte::test::TestComponent fixture_;
  cte::TCTe model_;
  std::unique_ptr<Floor> floor_;
};
TypicalCTe& TheCTe();

// A road MDF-e of layout 3.00 carrying `documents` CT-e, and the floor of its signed bytes.
class TypicalMDFe {
 public:
  explicit TypicalMDFe(int documents);
  mdfe::Manifesto& Issue();
  const Floor& TheFloor() const { return *floor_; }
  mdfe::TZarqMDFe& Component() { return fixture_.component; }

 private:
  test::TestComponent fixture_;
  mdfe::TMDFe model_;
  std::unique_ptr<Floor> floor_;
};
// The typical manifest, of five CT-e.
TypicalMDFe& TheMDFe();

}  // namespace tarvo::bench
