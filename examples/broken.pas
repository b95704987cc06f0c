program Broken;
{ This file closes its main block once too often: a batch run stops here,
  leaves the file untouched and reports the line in Tolmar.LOG. }
begin
writeln('one');
end;
end.
