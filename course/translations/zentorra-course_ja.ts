<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CourseCheck</name>
    <message>
        <source>%1 &quot;%2&quot; is %3 half-width characters long; even shrunk, no more than %4 can show, and the rest is cut off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop 0 (%1) is a %2, but no bus ever lands on the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop %1 (%2) is not a service area, so it gives no snack break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop %1 (%2) is a goal: a bus that reaches it finishes there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the label of stop %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the label &quot;%1&quot; of stop %2 is longer than about three full-width characters and may not fit its box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name of stop %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop %1 has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the course has no last interchange (kind 4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the threshold of card 0 (%1) is never consulted: card 0 starts at 0 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the threshold of card %1 (%2) is below that of card %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the title of card %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>card %1 (%2) is never drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: line 1 (&quot;%2&quot;) looks like a header row; the game reads every line as a record, so delete it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 lines hold tab characters, the first on line %3; the game separates fields by commas only, so save the file as comma-separated values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the game reads %2 records and ignores the %3 after them, from line %4 on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>junction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>service area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>card point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last interchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>goal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kind %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The course and cards load as the game reads them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops by kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snack stops: %1 %2, %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last interchange: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last interchange: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseTool</name>
    <message>
        <source>Usage: zentorra-course COMMAND [FOLDER] [OPTION]...
Checks a course and its cards (icdata.csv, carddata.csv) as the game reads them, and simulates whole games on them.

Commands:
  check [FOLDER]      the error the game would stop with, or a summary and warnings
  simulate [FOLDER]   plays whole games and reports when teams reach the goal
FOLDER holds the two files; the default is the current folder.

Options of simulate:
  --games N           games to play, 1 to 10000000 (default 1000)
  --questions Q       questions the event has, 1 to 32766 (default 100)
  --answer-rate P     chance of a correct answer, 0 to 1 (default 0.5)
  --buzz-rate B       chance that some team buzzes in, 0 to 1 (default 1)
  --seed S            seed of the generators, 0 to 4294967295 (default 1)
  --csv FILE          also write the figures of every game to FILE

Other options:
  -h, --help          show this help and exit
  -v, --version       show the version and exit

Exit status:
  0  the files load (check prints its warnings but still succeeds); the simulation ran
  1  the course or the cards do not load, or the CSV file cannot be written
  2  an unknown command or option, or an option&apos;s value out of its range
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &quot;zentorra-course --help&quot; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 takes a number from %2 to %3, not &quot;%4&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a command is missing: check or simulate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command: %1 (the commands are check and simulate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one folder at most, not also &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Cards drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>per game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special stops landed on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions per game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sat out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>under a dice status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>team %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 games of up to %2 questions: a team buzzes in on %3 % of the questions and answers correctly %4 % of the time (seed %5).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question at the goal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not by Q%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>first team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last team</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
