# A thin front for the CMake presets. Every target first installs the Debian packages it lacks.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS) --test-dir

# $(call build,preset,target)
build = cmake --preset $(1) --log-level=WARNING >/dev/null && cmake --build build/$(1) -j $(JOBS) --target $(2)

.PHONY: linux test tsan windows test-windows bench demo fuzz package format format-check clean

linux:
	tools/packages.sh build
	$(call build,linux,all)

test:
	tools/packages.sh build test
	$(call build,sanitize,tests)
	$(CTEST) build/sanitize

# The threaded sends under ThreadSanitizer, each test five times: the facade's worker thread, the mail sent on a
# thread of its own, and the abort of a request from another thread that the worker relies on.
TSAN_RUN = TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/tests/$(1) --gtest_repeat=5 --gtest_brief=1 --gtest_filter='$(2)'
tsan:
	tools/packages.sh build test
	$(call build,tsan,framework_tests foundation_tests)
	$(call TSAN_RUN,framework_tests,SecureHttp.*Worker*:MailSend.Threaded*)
	$(call TSAN_RUN,foundation_tests,*HttpClientTest.AbortStopsTheRequestInProgressOnly*)

windows:
	tools/packages.sh windows
	tools/windows_dependencies.sh
	$(call build,windows,all)

test-windows: windows
	tools/packages.sh test wine
	$(call build,windows,tests)
	tools/wine.sh session $(CTEST) build/windows

# Issues a CT-e through the built library against the loopback authoriser, a local stand-in.
demo:
	examples/demo.sh

# Figures of speed and growth, one "name value" a line, in build/bench.txt. Issuing is measured against the national
# schemas, which TARVO_DFE_SCHEMAS names.
bench:
	@test -d "$$TARVO_DFE_SCHEMAS/CTe" -a -d "$$TARVO_DFE_SCHEMAS/MDFe" || \
	  { echo "make bench: TARVO_DFE_SCHEMAS must name the folder of the national schemas, with CTe/ and MDFe/"; exit 1; }
	tools/packages.sh build
	$(call build,linux,tarvo_bench)
	build/linux/bench/tarvo_bench build/bench.txt

# The libFuzzer targets of fuzz/, each for FUZZ_SECONDS (60 by default), FUZZ_JOBS of them at once; not part of CI.
# Inputs that fail are kept under build/fuzz/findings/. FUZZ_TARGETS="cte_reader ini" runs only those.
fuzz:
	tools/packages.sh build fuzz
	$(call build,fuzz,fuzz_targets)
	fuzz/run.sh build/fuzz $(FUZZ_TARGETS)

# What a host's developer takes: build/package/Tarvo.DFe-VERSION-win32.zip and its Linux counterpart.
package: windows linux
	tools/packages.sh package
	tools/package.sh

SOURCES = find $(wildcard bench examples fuzz include src tests) -name '*.cpp' -o -name '*.h' -o -name '*.c'

format:
	tools/packages.sh format
	$(SOURCES) | xargs -P $(JOBS) -n 32 clang-format -i

format-check:
	tools/packages.sh format
	$(SOURCES) | xargs -P $(JOBS) -n 32 clang-format --dry-run --Werror

clean:
	rm -rf build
